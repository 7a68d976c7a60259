#pragma once

#include "lantern/CommandLine.h"

#include <memory>

namespace lantern {

class Engine;
class LogSink;

// The game as a program: sets the engine up with every facility, loads the start-up scene
// and runs the frame loop.
class GameApp {
public:
    static constexpr const char* STARTUP_SCENE = "Startup";
    // [Units: s] the frame length of a headless run.
    static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
    // Frames of a headless run when none are asked for: a few seconds of play.
    static constexpr int DEFAULT_HEADLESS_FRAMES = 300;

    // `logSink` (not owned) receives the engine's log lines; nullptr: standard error.
    explicit GameApp(LaunchOptions options, LogSink* logSink = nullptr);
    ~GameApp();

    // The process's exit status: 0, or 2 when the content cannot be found.
    int Run();
    Engine* GetEngine() { return engine.get(); }

private:
    bool SetUp();
    void RunHeadless(int frames);

    LaunchOptions options;
    LogSink* logSink;
    std::unique_ptr<Engine> engine;
};

} // namespace lantern
