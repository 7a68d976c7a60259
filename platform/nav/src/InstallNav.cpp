#include "core/Engine.h"
#include "nav/NavAgent.h"
#include "nav/NavSettings.h"
#include "nav/NavSurface.h"
#include "nav/NavWorld.h"

#include "core/TypeRegistry.h"
#include <memory>

namespace lantern {

void NavSurface::Describe(TypeBuilder<NavSurface>& type) {
    type.Name("NavSurface");
    type.Field("kind", &NavSurface::kind)
        .Field("center", &NavSurface::center)
        .Field("size", &NavSurface::size);
}

void NavSettings::Describe(TypeBuilder<NavSettings>& type) {
    type.Name("NavSettings");
    type.Field("agentRadius", &NavSettings::agentRadius)
        .Field("agentHeight", &NavSettings::agentHeight)
        .Field("maxClimb", &NavSettings::maxClimb)
        .Field("maxSlope", &NavSettings::maxSlope)
        .Field("cellSize", &NavSettings::cellSize)
        .Field("cellHeight", &NavSettings::cellHeight);
}

void NavAgent::Describe(TypeBuilder<NavAgent>& type) {
    type.Name("NavAgent");
    type.Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .State(&NavAgent::handle)
        .State(&NavAgent::requestedDestination)
        .State(&NavAgent::destination)
        .State(&NavAgent::hasDestination)
        .State(&NavAgent::stopped)
        .State(&NavAgent::reportedCrowdFull)
        .State(&NavAgent::placedPosition);
}

NavWorld* InstallNav(Engine& engine, NavDef def) {
    if (NavWorld* installed = engine.GetSystem<NavWorld>(); installed != nullptr) {
        return installed;
    }
    TypeRegistry& types = engine.Types();
    types.Register<NavSurface>();
    types.Register<NavSettings>();
    types.Register<NavAgent>();
    return engine.AddSystem(std::make_unique<NavWorld>(engine, def));
}

} // namespace lantern
