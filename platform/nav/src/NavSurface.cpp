/*
 * Asks for a new bake when the surface turns on or off; without a NavWorld in the engine both
 * hooks do nothing.
 */
#include "nav/NavSurface.h"

#include "core/Engine.h"
#include "nav/NavWorld.h"

namespace lantern {

void NavSurface::OnEnable() {
    if (NavWorld* world = GetEngine().GetSystem<NavWorld>(); world != nullptr) {
        world->MarkSurfacesChanged();
    }
}

void NavSurface::OnDisable() {
    if (NavWorld* world = GetEngine().GetSystem<NavWorld>(); world != nullptr) {
        world->MarkSurfacesChanged();
    }
}

} // namespace lantern
