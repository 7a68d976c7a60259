#include "lantern/ReplayCommands.h"

#include "harness/ReplayPlayer.h"
#include "harness/ReplayRecorder.h"
#include "lantern/BatchSimulation.h"
#include "lantern/GameApp.h"

#include <cstdio>

namespace lantern {

namespace {

// [Units: frames] 0.1 s of play between two marks of the hash trail: a few kilobytes for a match,
// and a differing frame is found to within a tenth of a second.
constexpr int HASH_EVERY = 6;

void PrintRun(const std::string& reportLine, uint64_t hash, int frames) {
    if (!reportLine.empty()) {
        std::printf("%s\n", reportLine.c_str());
    }
    std::printf("world hash 0x%016llx after %d frames\n", static_cast<unsigned long long>(hash), frames);
}

} // namespace

int RecordRun(const LaunchOptions& options, LogSink* logSink) {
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

int ReplayRun(const LaunchOptions& options, LogSink* logSink) {
    std::string error;
    std::optional<Replay> replay = LoadReplay(options.replayPath, error);
    if (!replay) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    ReplayOutcome outcome = PlayReplay(*replay, options.contentDir, logSink);
    PrintRun(outcome.reportLine, outcome.finalHash, outcome.frames);
    std::fprintf(stderr, "lantern: %s\n", outcome.Describe(*replay).c_str());
    return outcome.same ? 0 : 1;
}

} // namespace lantern
