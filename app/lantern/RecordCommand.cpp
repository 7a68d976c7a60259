#include "lantern/RecordCommand.h"

#include "harness/ReplayRecorder.h"
#include "lantern/BatchSimulation.h"
#include "lantern/GameApp.h"
#include "lantern/ReplayCommand.h"

#include <cstdio>

namespace lantern {

namespace {

// [Units: frames] 0.1 s of play between two marks of the hash trail: a few kilobytes for a match,
// and a differing frame is found to within a tenth of a second.
constexpr int HASH_EVERY = 6;

} // namespace

int RecordRun(GameApp& app) {
    const LaunchOptions& options = app.Options();
    LogSink* logSink = app.Sink();
    Replay replay;
    std::optional<GameManager::GameType> role = options.role;
    if (!role && !options.matchRole.empty()) {
        role = options.matchRole == "hide" ? GameManager::GameType::Hide : GameManager::GameType::Seek;
    }
    if (role) {
        std::string error;
        const int level = options.level.value_or(1);
        const std::string scene = LevelSceneOf(options.contentDir, level, error);
        if (scene.empty()) {
            std::fprintf(stderr, "lantern: %s\n", error.c_str());
            return 2;
        }
        MatchReport report;
        replay = RecordMatch({.contentDir = options.contentDir,
                              .scene = scene,
                              .role = *role,
                              .seed = options.seed,
                              .frameSeconds = GameApp::HEADLESS_FRAME,
                              .level = level,
                              .logSink = logSink},
                             HASH_EVERY, report);
        if (!report.started) {
            std::fprintf(stderr, "lantern: the match on '%s' could not be started\n", replay.scene.c_str());
            return 2;
        }
    } else {
        // The store stays in memory: a replay must not depend on the progress saved on this machine.
        replay = RecordFrames({.contentDir = options.contentDir,
                               .firstScene = options.demo ? GameApp::DEMO_SCENE : GameApp::STARTUP_SCENE,
                               .seed = options.seed,
                               .frameSeconds = GameApp::HEADLESS_FRAME,
                               .logSink = logSink},
                              options.frames.value_or(GameApp::DEFAULT_HEADLESS_FRAMES), HASH_EVERY, {});
    }
    PrintRun(replay.reportLine, replay.finalHash, replay.frames);
    std::string error;
    if (!SaveReplay(replay, options.recordPath, error)) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace lantern
