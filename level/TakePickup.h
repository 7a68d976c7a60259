#pragma once

#include "core/AssetSource.h"
#include "core/Math.h"

namespace lantern {

class Component;

// What taking any pickup looks like, in this order: a copy of `burst` where the pickup stands
// (unrotated; the burst's own content decides how long it lives), the pickup's meshes and shadow
// hidden, its trigger volumes switched off so that nothing takes it again, and its own sound
// emitter played. The pickup's object is left in place for the sound to play out; the caller
// removes it.
void TakePickup(Component& pickup, const TemplateRef& burst);

// Starts the endless spin of a pickup: `eulerDegrees` added about its own axes over every
// `seconds`, at constant speed, restarting from the start rotation. [Units: degrees, s; Limit:
// seconds > 0, anything else leaves the pickup still] When the spin cannot change what the
// pickup touches (one axis, and only spheres centred on it), it is a tween of looks only,
// which a run that draws nothing leaves out.
void StartPickupSpin(Component& pickup, Vec3 eulerDegrees, float seconds);

} // namespace lantern
