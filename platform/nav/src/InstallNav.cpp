/*
 * Puts the navigation system into an engine, making the three component types known to the
 * registry first and then handing over a NavWorld. A repeated call finds the existing world and
 * changes nothing.
 */
#include "core/Engine.h"
#include "nav/NavAgent.h"
#include "nav/NavSettings.h"
#include "nav/NavSurface.h"
#include "nav/NavWorld.h"

#include <memory>

namespace lantern {

NavWorld* InstallNav(Engine& engine, NavDef def) {
    // On a second call def is ignored: the first caller's settings stand, and the types are not
    // registered twice.
    if (NavWorld* installed = engine.GetSystem<NavWorld>(); installed != nullptr) {
        return installed;
    }
    TypeRegistry& types = engine.Types();
    types.Add<NavSurface>("NavSurface")
        .EnumField("kind", &NavSurface::kind,
                   {{"Walkable", NavSurfaceKind::Walkable}, {"Obstacle", NavSurfaceKind::Obstacle}})
        .Field("center", &NavSurface::center)
        .Field("size", &NavSurface::size);
    types.Add<NavSettings>("NavSettings")
        .Field("agentRadius", &NavSettings::agentRadius)
        .Field("agentHeight", &NavSettings::agentHeight)
        .Field("maxClimb", &NavSettings::maxClimb)
        .Field("maxSlope", &NavSettings::maxSlope)
        .Field("cellSize", &NavSettings::cellSize)
        .Field("cellHeight", &NavSettings::cellHeight);
    types.Add<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height);
    // The engine receives the unique_ptr, so the returned pointer is only borrowed and must not be
    // deleted.
    return engine.AddSystem(std::make_unique<NavWorld>(engine, def));
}

} // namespace lantern
