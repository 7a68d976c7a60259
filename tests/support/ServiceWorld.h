#pragma once

#include "ads/ScriptedAdNetwork.h"
#include "ads/ScriptedAdPresenter.h"
#include "audio/NullAudioBackend.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "harness/GameSystems.h"
#include "prefs/Preferences.h"
#include "system/RecordingLinkOpener.h"

#include <functional>
#include <memory>
#include <string>

namespace lantern {

struct ServiceWorldDef {
    // The content folder the world reads.
    std::string contentRoot;
    // The store file; empty: a store in memory.
    std::string storePath = {};
    // Empty: nothing is drawn.
    std::function<std::unique_ptr<RenderBackend>(Engine& engine)> makeRenderer = {};
    PlatformKind platform = BuildPlatformKind();
};

// The game's engine, headless, with devices a test can read and script: null sound that keeps
// time, a link opener that only records, and an advert network and presenter that act only
// when told. Tests drive it frame by frame with Frame() and load scenes between frames with
// Load().
class ServiceWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    ServiceWorld(ServiceWorldDef def, LogSink& sink)
        : engine(std::make_unique<Engine>(EngineDef{.logSink = &sink})) {
        auto nullAudio = std::make_unique<NullAudioBackend>();
        auto scriptedNetwork = std::make_unique<ScriptedAdNetwork>();
        auto scriptedPresenter = std::make_unique<ScriptedAdPresenter>();
        auto recordingLinks = std::make_unique<RecordingLinkOpener>();
        links = recordingLinks.get();
        audio = nullAudio.get();
        network = scriptedNetwork.get();
        presenter = scriptedPresenter.get();
        GameBackends backends{.contentDir = def.contentRoot,
                              .store = def.storePath.empty()
                                           ? PreferenceStore::InMemory(engine->GetLog())
                                           : PreferenceStore::Open(def.storePath, engine->GetLog()),
                              .makeRenderer = std::move(def.makeRenderer),
                              .audio = std::move(nullAudio),
                              .linkOpener = std::move(recordingLinks),
                              .platform = def.platform,
                              .adNetwork = std::move(scriptedNetwork),
                              .adPresenter = std::move(scriptedPresenter)};
        InstallGameSystems(*engine, std::move(backends));
        scenes = engine->GetSystem<SceneLoader>();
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
    // A test never starts a browser.
    RecordingLinkOpener* links = nullptr;
};

} // namespace lantern
