#include "core/Engine.h"
#include "nav/NavAgent.h"
#include "nav/NavSettings.h"
#include "nav/NavSurface.h"
#include "nav/NavWorld.h"

#include "core/TypeRegistry.h"
#include <memory>

namespace lantern {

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
