#include "harness/Harness.h"

#include "ads/ScriptedAdNetwork.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "harness/GameSystems.h"
#include "prefs/Preferences.h"
#include "system/RecordingLinkOpener.h"

#include <filesystem>

namespace lantern {

Harness::Harness(HarnessDef def) : def(std::move(def)) {
    if (this->def.contentDir.empty()) {
        this->def.contentDir = DefaultContentDir();
    }
}

// The engine goes first: its systems hold the backends that the pointers above point into.
Harness::~Harness() = default;

std::string Harness::DefaultContentDir() {
    return LANTERN_DEFAULT_CONTENT_DIR;
}

bool Harness::Start() {
    engine = std::make_unique<Engine>(EngineDef{.seed = def.seed, .logSink = def.logSink});
    runner.emplace(*engine, def.frameSeconds);

    auto scriptedInput = std::make_unique<ScriptedInput>(def.input);
    input = scriptedInput.get();
    auto recordingLinks = std::make_unique<RecordingLinkOpener>();
    links = recordingLinks.get();
    auto scriptedAds = std::make_unique<ScriptedAdNetwork>();
    ads = scriptedAds.get();

    GameBackends backends{.contentDir = def.contentDir,
                          .contentShelf = def.contentShelf,
                          .input = std::move(scriptedInput),
                          .linkOpener = std::move(recordingLinks),
                          .adNetwork = std::move(scriptedAds)};
    if (!def.storePath.empty()) {
        backends.store = PreferenceStore::Open(def.storePath, engine->GetLog());
    }
    InstallGameSystems(*engine, std::move(backends));
    if (def.beforeFirstScene) {
        def.beforeFirstScene(*engine);
    }

    // Checked after the install, so that every device handle is valid even after a failed start.
    std::error_code error;
    if (!std::filesystem::is_directory(def.contentDir, error)) {
        engine->GetLog().Error("The content folder '" + def.contentDir + "' does not exist");
        return false;
    }
    if (def.firstScene.empty()) {
        return true;
    }
    return engine->GetSystem<SceneLoader>()->LoadScene(def.firstScene);
}

void Harness::Step(int frames) {
    runner->Frames(frames);
}

void Harness::StepSeconds(float seconds) {
    runner->Seconds(seconds);
}

bool Harness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return runner->UntilFrames(done, maxFrames);
}

PreferenceStore& Harness::Preferences() {
    return *PreferencesOf(*engine);
}

} // namespace lantern
