#include "nav/NavSurface.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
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

void NavSurface::Describe(TypeBuilder<NavSurface>& type) {
    type.Name("NavSurface")
        .Field("kind", &NavSurface::kind)
        .Field("center", &NavSurface::center)
        .Field("size", &NavSurface::size);
}

} // namespace lantern
