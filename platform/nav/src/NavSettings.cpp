/*
 * Copies the component's fields into bake settings, and flags the walk mesh as out of date when
 * the component turns on or off, because NavWorld bakes with the first NavSettings it finds.
 * Without a NavWorld nothing happens.
 */
#include "nav/NavSettings.h"

#include "core/Engine.h"
#include "nav/NavWorld.h"

namespace lantern {

NavBakeSettings NavSettings::ToBakeSettings() const {
    return NavBakeSettings{.agentRadius = agentRadius,
                           .agentHeight = agentHeight,
                           .maxClimb = maxClimb,
                           .maxSlope = maxSlope,
                           .cellSize = cellSize,
                           .cellHeight = cellHeight};
}

void NavSettings::OnEnable() {
    if (NavWorld* world = GetEngine().GetSystem<NavWorld>(); world != nullptr) {
        world->MarkSurfacesChanged();
    }
}

void NavSettings::OnDisable() {
    if (NavWorld* world = GetEngine().GetSystem<NavWorld>(); world != nullptr) {
        world->MarkSurfacesChanged();
    }
}

} // namespace lantern
