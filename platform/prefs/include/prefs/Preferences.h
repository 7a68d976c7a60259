#pragma once

#include "core/EngineSystem.h"
#include "prefs/PreferenceStore.h"

namespace lantern {

class Engine;

// Holds the game's preference store for the engine's life, so components can reach it.
class Preferences : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Services; }
    explicit Preferences(PreferenceStore store) : store(std::move(store)) {}

    PreferenceStore& Store() { return store; }

private:
    PreferenceStore store;
};

// Gives the engine its store; a second call replaces nothing and returns the first store.
PreferenceStore& InstallPreferences(Engine& engine, PreferenceStore store);
// nullptr when no store was installed.
PreferenceStore* PreferencesOf(Engine& engine);

} // namespace lantern
