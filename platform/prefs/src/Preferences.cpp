/*
 * Keeps one preference store per engine: installing again returns the store already there, and the
 * one passed in is dropped with its values and database connection.
 */
#include "prefs/Preferences.h"

#include "core/Engine.h"

namespace lantern {

PreferenceStore& InstallPreferences(Engine& engine, PreferenceStore store) {
    if (PreferenceStore* existing = PreferencesOf(engine); existing != nullptr) {
        return *existing;
    }
    return engine.AddSystem(std::make_unique<Preferences>(std::move(store)))->Store();
}

PreferenceStore* PreferencesOf(Engine& engine) {
    Preferences* system = engine.GetSystem<Preferences>();
    return system != nullptr ? &system->Store() : nullptr;
}

} // namespace lantern
