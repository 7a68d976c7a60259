#include "lantern/GameApp.h"

#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "prefs/Preferences.h"

#include <cstdio>
#include <filesystem>

namespace lantern {

GameApp::GameApp(LaunchOptions options, LogSink* logSink) : options(std::move(options)), logSink(logSink) {}

GameApp::~GameApp() = default;

bool GameApp::SetUp() {
    std::error_code error;
    if (!std::filesystem::is_directory(options.contentDir, error)) {
        std::fprintf(stderr, "lantern: the content folder '%s' does not exist (use --content DIR)\n",
                     options.contentDir.c_str());
        return false;
    }
    engine = std::make_unique<Engine>(EngineDef{.seed = options.seed, .logSink = logSink});
    InstallContent(*engine, ContentDef{.root = options.contentDir});
    SceneLoader* scenes = InstallSceneLoader(*engine);
    if (!scenes->SceneExists(STARTUP_SCENE)) {
        std::fprintf(stderr, "lantern: the content folder '%s' has no start-up scene (%s)\n",
                     options.contentDir.c_str(), SceneLoader::ScenePath(STARTUP_SCENE).c_str());
        return false;
    }
    std::string storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath;
    InstallPreferences(*engine, PreferenceStore::Open(storePath, engine->GetLog()));
    if (!scenes->LoadScene(STARTUP_SCENE)) {
        std::fprintf(stderr, "lantern: the start-up scene cannot be loaded\n");
        return false;
    }
    return true;
}

void GameApp::RunHeadless(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine->Tick(HEADLESS_FRAME);
    }
    engine->GetLog().Info("Ran " + std::to_string(frames) + " frames headless");
}

int GameApp::Run() {
    if (!SetUp()) {
        return 2;
    }
    if (!options.headless) {
        engine->GetLog().Info("No window backend in this build; playing headless");
    }
    RunHeadless(options.frames.value_or(DEFAULT_HEADLESS_FRAMES));
    return 0;
}

} // namespace lantern
