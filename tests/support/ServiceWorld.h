#pragma once

#include "ads/AdMediation.h"
#include "ads/ScriptedAdNetwork.h"
#include "ads/ScriptedAdPresenter.h"
#include "audio/AudioSystem.h"
#include "audio/NullAudioBackend.h"
#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "harness/GameSystems.h"
#include "interface/PointerDispatcher.h"
#include "prefs/Preferences.h"
#include "render/RenderSystem.h"
#include "tween/TweenRunner.h"

#include <memory>
#include <string>

namespace lantern {

struct ServiceWorldDef {
    // The content folder the world reads.
    std::string contentRoot;
    // The store file; empty: a store in memory.
    std::string storePath = {};
};

// A headless engine with the facilities the start-up services stand on and every game type:
// null sound, a scripted advert network and presenter, and a preference store. Tests drive it
// frame by frame with Frame().
class ServiceWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    ServiceWorld(ServiceWorldDef def, LogSink& sink)
        : engine(std::make_unique<Engine>(EngineDef{.logSink = &sink})) {
        Engine& world = *engine;
        InstallContent(world, ContentDef{.root = def.contentRoot});
        scenes = InstallSceneLoader(world);
        InstallPreferences(world, def.storePath.empty()
                                      ? PreferenceStore::InMemory(world.GetLog())
                                      : PreferenceStore::Open(def.storePath, world.GetLog()));
        InstallTweens(world);
        InstallUi(world);
        auto nullAudio = std::make_unique<NullAudioBackend>();
        audio = nullAudio.get();
        InstallAudio(world, std::move(nullAudio));
        InstallRender(world);
        auto scriptedNetwork = std::make_unique<ScriptedAdNetwork>();
        auto scriptedPresenter = std::make_unique<ScriptedAdPresenter>();
        network = scriptedNetwork.get();
        presenter = scriptedPresenter.get();
        InstallAds(world,
                   AdsDef{.network = std::move(scriptedNetwork), .presenter = std::move(scriptedPresenter)});
        RegisterGameTypes(world);
    }

    Engine& World() { return *engine; }
    PreferenceStore& Store() { return *PreferencesOf(*engine); }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine->Tick(FRAME);
        }
    }
    // Loads the scene between frames, so its objects exist when this returns.
    bool Load(const std::string& scene) { return scenes->LoadScene(scene); }

    std::unique_ptr<Engine> engine;
    SceneLoader* scenes = nullptr;
    NullAudioBackend* audio = nullptr;
    ScriptedAdNetwork* network = nullptr;
    ScriptedAdPresenter* presenter = nullptr;
};

} // namespace lantern
