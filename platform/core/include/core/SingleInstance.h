#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace lantern {

// The rule of a long-lived service: the first instance takes the slot and its root object is
// kept alive across scene loads; a later copy (made by the next scene) deactivates its own root
// at once and removes it at the end of the frame. Returns true when `self` holds the slot.
bool ClaimSingleInstance(Component& self, Ref<Component>& slot);

} // namespace lantern
