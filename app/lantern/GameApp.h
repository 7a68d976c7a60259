#pragma once

#include "lantern/CommandLine.h"

#include <chrono>
#include <memory>
#include <string>

namespace lantern {

class AdNetwork;
class AutoPlayer;
class Engine;
class Harness;
class ScriptedInput;
class LogSink;
struct PixelImage;
class SdlInput;
class StartupClock;
class Window;
class WindowSuspension;
class WindowRenderer;

// The game as a program: sets the engine up with every facility, loads the start-up scene
// (or the demo level) and runs the frame loop, in a window or headless.
class GameApp {
public:
    static constexpr const char* STARTUP_SCENE = "Startup";
    static constexpr const char* DEMO_SCENE = "Demo";
    // [Units: s] the frame length of a headless run.
    static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
    // [Units: s] the longest frame the game is told about, so a stall does not fling things.
    static constexpr float LONGEST_FRAME = 0.1f;
    // Frames of a headless run when none are asked for: a few seconds of play.
    static constexpr int DEFAULT_HEADLESS_FRAMES = 300;

    // `logSink` (not owned) receives the engine's log lines; nullptr: standard error.
    explicit GameApp(LaunchOptions options, LogSink* logSink = nullptr);
    ~GameApp();

    // The window game, set up to its first scene, for a caller that runs the frames itself (a
    // test playing through the window's events): false, after a line on standard error, when
    // the content, the window or the first scene is missing.
    bool OpenWindowed();
    // One frame of the window's loop: its system events, the game's step, the picture shown.
    // With `picture`, the frame as drawn is read into it too. False once the window has been
    // asked to close.
    bool RunFrame(PixelImage* picture = nullptr);
    // The open window, or nullptr.
    Window* GetWindow() { return window.get(); }
    // What draws into the open window (and how long its last frame took), or nullptr.
    const WindowRenderer* GetWindowRenderer() const { return windowRenderer; }
    // Replaces the built-in test advert network of the window game; call before OpenWindowed.
    void UseAdNetwork(std::unique_ptr<AdNetwork> network);

    // The process's exit status: 0, or 2 when the content cannot be found, a screenshot or
    // gallery sheet cannot be written, or a gallery has no window to draw in.
    int Run();
    Engine* GetEngine();
    bool IsWindowed() const { return window != nullptr; }
    // The frames the window's loop has run so far.
    int FramesRun() const { return framesRun; }

private:
    bool CheckContent() const;
    void OpenWindowIfWanted();
    void InstallFacilities();
    bool LoadFirstScene();
    int RunHeadless(int frames);
    int RunMatches();
    int RunAutoplayHeadless();
    // The exit status once autoplay is done: 2, after a line, when it was given up.
    static int EndAutoplay(const AutoPlayer& player);
    int RunWindowed();
    int RunToHomeScreen();
    // Each frame is the fixed one, so frame N always shows the same moment.
    bool StepsFixedFrames() const { return options.fixedFrames || !options.screenshotPath.empty(); }
    bool DrawsWithoutFocus() const;
    void RunBenchmark(int frames);
    bool SaveScreenshot(const PixelImage& picture);
    bool WantsGallery() const { return !options.galleryPath.empty() || !options.galleryMapsPath.empty(); }
    int RunGallery();
    // Runs --record, --replay, --simulate or --soak when one is asked for (true, with the exit
    // status in `status`); they bring their own harnesses.
    bool RunHeadlessTool(int& status);
    // This program's own file, which a simulation's workers run.
    static std::string ProgramFile();

    LaunchOptions options;
    LogSink* logSink;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    // The headless run; the windowed game uses `engine` instead.
    std::unique_ptr<Harness> harness;
    SdlInput* sdlInput = nullptr;
    // With --autoplay the window takes its taps from the built-in player, not from the desktop.
    ScriptedInput* autoplayInput = nullptr;
    std::unique_ptr<AutoPlayer> autoPlayer;
    WindowRenderer* windowRenderer = nullptr;
    std::unique_ptr<WindowSuspension> suspension;
    std::unique_ptr<AdNetwork> adNetwork;
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastFrame;
    int framesRun = 0;
};

} // namespace lantern
