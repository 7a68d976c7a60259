#pragma once

#include "physics/Collider.h"

namespace lantern {

template <class T> class TypeBuilder;

// A sphere; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);
    // [Units: world units, before scale, Limit: > 0]
    float radius = 0.5f;

    ColliderShape Shape() const override {
        return ColliderShape{.kind = ShapeKind::Sphere, .center = center, .radius = radius};
    }
};

} // namespace lantern
