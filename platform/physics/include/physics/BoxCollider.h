#pragma once

#include "core/TypeRegistry.h"
#include "physics/Collider.h"

namespace lantern {

// A box, axis-aligned in its object's frame.
class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type) {
        type.Name("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    }

    // [Units: world units, before scale, Limit: > 0] full edge lengths.
    Vec3 size = Vec3::One();

    ColliderShape Shape() const override {
        return ColliderShape{.kind = ShapeKind::Box, .center = center, .size = size};
    }
};

} // namespace lantern
