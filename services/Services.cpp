#include "services/Services.h"

#include "core/Engine.h"
#include "prefs/Preferences.h"

#include <algorithm>

namespace lantern {

std::vector<Ref<Component>>& Services::Entries() {
    static std::vector<Ref<Component>> entries;
    return entries;
}

std::vector<Services::StandIn>& Services::StandIns() {
    static std::vector<StandIn> standIns;
    return standIns;
}

bool Services::Claim(Component& service, const Component* holder, WorldObject& removeOnCopy) {
    if (holder == nullptr) {
        std::erase_if(Entries(), [](const Ref<Component>& entry) { return !entry.IsValid(); });
        Entries().push_back(&service);
        service.GetEngine().MarkKeepAlive(&service.Object());
        return true;
    }
    if (holder != &service) {
        service.GetEngine().Destroy(&removeOnCopy);
        return false;
    }
    return true;
}

void Services::Replace(Component& service, bool (*isSameKind)(const Component&)) {
    std::erase_if(Entries(), [isSameKind](const Ref<Component>& entry) {
        const Component* held = entry.Get();
        return held == nullptr || isSameKind(*held);
    });
    Entries().push_back(&service);
}

void Services::Release(const Component& service) {
    std::erase_if(Entries(), [&service](const Ref<Component>& entry) { return entry.Get() == &service; });
}

PreferenceStore& Services::Preferences(Engine& engine) {
    if (PreferenceStore* store = PreferencesOf(engine); store != nullptr) {
        return *store;
    }
    engine.GetLog().Error("no preference store is installed; saved values are kept in memory for this run");
    return InstallPreferences(engine, PreferenceStore::InMemory(engine.GetLog()));
}

} // namespace lantern
