#include "nav/NavSettings.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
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

void NavSettings::Describe(TypeBuilder<NavSettings>& type) {
    type.Name("NavSettings")
        .Field("agentRadius", &NavSettings::agentRadius)
        .Field("agentHeight", &NavSettings::agentHeight)
        .Field("maxClimb", &NavSettings::maxClimb)
        .Field("maxSlope", &NavSettings::maxSlope)
        .Field("cellSize", &NavSettings::cellSize)
        .Field("cellHeight", &NavSettings::cellHeight);
}

} // namespace lantern
