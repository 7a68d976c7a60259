#pragma once

#include "core/EnumNames.h"

#include <array>

#include "core/Component.h"
#include "core/Math.h"

namespace lantern {

template <class T> class TypeBuilder;

enum class NavSurfaceKind {
    // Its top is walked on where it is flat enough; its sides block.
    Walkable,
    // Never walked on, whatever its height: it only blocks.
    Obstacle,
};

inline auto EnumNames(NavSurfaceKind) {
    return std::to_array<EnumName<NavSurfaceKind>>({
        {"Walkable", NavSurfaceKind::Walkable},
        {"Obstacle", NavSurfaceKind::Obstacle},
    });
}

// A box that the walk mesh is baked from: an oriented box in the object's own frame, placed in
// the world by the object's transform (scale included). Enabling, disabling or removing one
// makes the world bake again at the start of the next frame; moving one after the bake has no
// effect until the next bake.
class NavSurface : public Component {
public:
    static void Describe(TypeBuilder<NavSurface>& type);
    NavSurfaceKind kind = NavSurfaceKind::Walkable;
    // [Units: m, object's frame] the middle of the box.
    Vec3 center;
    // [Units: m, object's frame, Limit: >= 0 per axis] the box's full extent along each axis.
    Vec3 size = Vec3::One();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
