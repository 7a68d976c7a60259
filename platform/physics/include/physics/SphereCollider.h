#pragma once

#include "core/TypeRegistry.h"
#include "physics/Collider.h"

namespace lantern {

// A sphere; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type) {
        type.Name("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    }

    // [Units: world units, before scale, Limit: > 0]
    float radius = 0.5f;

    ColliderShape Shape() const override {
        return ColliderShape{.kind = ShapeKind::Sphere, .center = center, .radius = radius};
    }
};

} // namespace lantern
