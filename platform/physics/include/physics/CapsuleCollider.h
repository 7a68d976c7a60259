#pragma once

#include "core/TypeRegistry.h"
#include "physics/Collider.h"

namespace lantern {

// A capsule: a cylinder with half-sphere caps, along the object's up axis (vertical) or its
// forward axis. The scale along that axis stretches the height; the larger of the two other
// axes scales the radius.
class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type) {
        type.Name("CapsuleCollider")
            .Base<Collider>()
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("vertical", &CapsuleCollider::vertical);
    }

    // [Units: world units, before scale, Limit: > 0]
    float radius = 0.5f;
    // [Units: world units, before scale] full length with both caps; a height below twice the
    // radius gives a sphere.
    float height = 2;
    bool vertical = true;

    ColliderShape Shape() const override {
        return ColliderShape{.kind = ShapeKind::Capsule,
                             .center = center,
                             .radius = radius,
                             .height = height,
                             .vertical = vertical};
    }
};

} // namespace lantern
