#pragma once

#include "core/Math.h"

namespace lantern {

class Collider;
class WorldObject;

// Whether a query hits trigger volumes: as the world's setting says, or always, or never.
enum class TriggerQuery { Default, Hit, Ignore };

// One hit of a query. The pointers name live things when the query returns and stay valid
// until that collider or object is removed: use them at once, or keep a Ref.
struct RayHit {
    Collider* collider = nullptr;
    // The object that owns the collider.
    WorldObject* object = nullptr;
    // [Units: world units] where the ray or sweep met the collider's surface.
    Vec3 point;
    // Unit normal of the surface at the point, facing the query.
    Vec3 normal;
    // [Units: world units] from the query's origin along its direction.
    float distance = 0;
};

} // namespace lantern
