#include "services/GamePreferences.h"

#include "core/Engine.h"
#include "prefs/Preferences.h"

namespace lantern {

PreferenceStore& GamePreferences(Engine& engine) {
    if (PreferenceStore* store = PreferencesOf(engine); store != nullptr) {
        return *store;
    }
    engine.GetLog().Error("no preference store is installed; saved values are kept in memory for this run");
    return InstallPreferences(engine, PreferenceStore::InMemory(engine.GetLog()));
}

} // namespace lantern
