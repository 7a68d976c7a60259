#pragma once

#include "ads/ScriptedAdNetwork.h"
#include "ads/ScriptedAdPresenter.h"
#include "audio/NullAudioBackend.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "harness/GameSystems.h"
#include "prefs/Preferences.h"
#include "system/RecordingLinkOpener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lantern {

struct TestWorldDef {
    // The content folder the world reads; empty: the game's own.
    std::string contentRoot;
    // The store file; empty: a store in memory.
    std::string storePath = {};
    // Empty: nothing is drawn.
    std::function<std::unique_ptr<RenderBackend>(Engine& engine)> makeRenderer = {};
    uint32_t seed = 1;
    // [Units: s, Limit: > 0] the length of every frame.
    float frameSeconds = 1.0f / 60.0f;
    PlatformKind platform = BuildPlatformKind();
};

// The one world the game's tests build on: the game's engine with every system it runs on,
// headless, with devices a test can read and script (null sound that keeps time, a link opener
// that only records, an advert network and presenter that act only when told), stepped on a
// fixed frame. Tests drive it frame by frame and load scenes between frames; scenes of a test's
// own (a match, a level's props) are built on it in code.
class TestWorld {
public:
    TestWorld(TestWorldDef def, LogSink& sink)
        : engine(std::make_unique<Engine>(EngineDef{.seed = def.seed, .logSink = &sink})),
          runner(*engine, def.frameSeconds) {
        auto nullAudio = std::make_unique<NullAudioBackend>();
        auto scriptedNetwork = std::make_unique<ScriptedAdNetwork>();
        auto scriptedPresenter = std::make_unique<ScriptedAdPresenter>();
        auto recordingLinks = std::make_unique<RecordingLinkOpener>();
        links = recordingLinks.get();
        audio = nullAudio.get();
        network = scriptedNetwork.get();
        presenter = scriptedPresenter.get();
        GameBackends backends{.contentDir = def.contentRoot.empty() ? LANTERN_CONTENT_DIR : def.contentRoot,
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
    // [Limit: >= 0]
    void Frame(int count = 1) { runner.Frames(count); }
    // [Units: s, Limit: >= 0] the frames that fit into `seconds`.
    void Seconds(float seconds) { runner.Seconds(seconds); }
    FrameRunner& Runner() { return runner; }
    // Loads the scene between frames, so its objects exist when this returns.
    bool Load(const std::string& scene) { return scenes->LoadScene(scene); }

    std::unique_ptr<Engine> engine;
    FrameRunner runner;
    SceneLoader* scenes = nullptr;
    NullAudioBackend* audio = nullptr;
    ScriptedAdNetwork* network = nullptr;
    ScriptedAdPresenter* presenter = nullptr;
    // A test never starts a browser.
    RecordingLinkOpener* links = nullptr;
};

} // namespace lantern
