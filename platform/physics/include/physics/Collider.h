#pragma once

#include "core/Component.h"
#include "core/Math.h"

#include <cstdint>

namespace lantern {

template <class T> class TypeBuilder;

class PhysicsWorld;

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its object's own frame, before the object's scale.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;
    // Box: full edge lengths.
    Vec3 size = Vec3::One();
    // Sphere and capsule.
    float radius = 0.5f;
    // Capsule: full length, caps included.
    float height = 2;
    // Capsule: along the object's up axis, else along its forward axis.
    bool vertical = true;

    bool operator==(const ColliderShape&) const = default;
};

// The base of every collision volume. A collider takes its object's world position, rotation
// and scale, and its object's layer; the physics world reads them at each fixed step, so a
// move, a layer change, enabling, disabling or removing takes effect at the next step. Only
// colliders that changed are read: a step costs nothing for the many that stay where they are.
// The shape fields (isTrigger, center and each shape's own) are read with the rest when the
// collider is created, switched on, moved or given a layer; code that changes them on a
// collider at rest calls Refresh.
// A solid collider on an object with a Body is part of that body; any other solid collider
// is fixed in place unless code moves its object. Colliders on objects below a body's object
// follow their objects as the body moves them (one step behind), and never meet that body. A trigger volume
// never blocks anything: it reports the colliders that begin and end overlapping it to the components of both
// objects.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);
    bool isTrigger = false;
    // [Units: world units, in the object's frame before scale] offset of the shape.
    Vec3 center;

    virtual ColliderShape Shape() const = 0;
    // Has the next step read the collider again, shape fields included.
    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnObjectMoved() override;
    void OnObjectLayerChanged() override;

private:
    friend class PhysicsWorld;

    // Not owned; set while the collider is registered with the world.
    PhysicsWorld* world = nullptr;
    uint32_t slot = 0;
};

} // namespace lantern
