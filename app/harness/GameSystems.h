#pragma once

#include "ads/AdNetwork.h"
#include "ads/AdPresenter.h"
#include "audio/AudioBackend.h"
#include "content/DocumentShelf.h"
#include "content/SceneLoader.h"
#include "input/InputBackend.h"
#include "prefs/PreferenceStore.h"
#include "render/RenderBackend.h"
#include "system/LinkOpener.h"
#include "system/PlatformKind.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lantern {

class Engine;

// The devices a run of the game talks to. Everything else about the game's engine is the same
// in a window and headless, so both install it through InstallGameSystems.
struct GameBackends {
    // The content folder on disk.
    std::string contentDir;
    // Parsed content files shared with other engines of the process; nullptr: none shared.
    std::shared_ptr<DocumentShelf> contentShelf;
    // nullopt: a store in memory.
    std::optional<PreferenceStore> store;
    // nullptr: a ScriptedInput.
    std::unique_ptr<InputBackend> input;
    // Makes the drawing backend once the content library exists (drawers load pictures and
    // fonts from it); empty or returning nullptr: the null backend.
    std::function<std::unique_ptr<RenderBackend>(Engine& engine)> makeRenderer;
    // nullptr: the null audio backend.
    std::unique_ptr<AudioBackend> audio;
    // nullptr: the system's opener program.
    std::unique_ptr<LinkOpener> linkOpener;
    // What the game believes it runs on; tests play a phone's build on the desktop.
    PlatformKind platform = BuildPlatformKind();
    // nullptr: the built-in test network, configured from content.
    std::unique_ptr<AdNetwork> adNetwork;
    // nullptr: full-screen interface overlays.
    std::unique_ptr<AdPresenter> adPresenter;
    // Headless frames are repeatable, so there a scene appears on a fixed frame.
    SceneReading sceneReading = SceneReading::OnItsFrame;
};

// Installs every system the game runs on, in the one order both the window game and headless
// runs use, then registers the game's component types. Scenes can be loaded afterwards.
void InstallGameSystems(Engine& engine, GameBackends backends);

// Registers every component type that the game's content may name, and the loaders of the
// game's own assets (the skin catalogue, the level list).
void RegisterGameTypes(Engine& engine);

} // namespace lantern
