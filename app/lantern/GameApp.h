#pragma once

#include "lantern/CommandLine.h"
#include "window/Window.h"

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

// The game as a program: sets the engine up with every facility and runs the mode the command
// line asks for (Command.h), in a window or headless. What the modes share lives here: the
// window, the engine of the window game, its first scene and its frame loop, and a headless run.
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

    // Runs the mode the options ask for. The process's exit status: 0, or 2 when the content
    // cannot be found or the mode could not run (each mode says more).
    int Run();
    Engine* GetEngine();
    bool IsWindowed() const { return window != nullptr; }

    // --- what the modes share ---
    const LaunchOptions& Options() const { return options; }
    // Where the engine's log lines go; nullptr: standard error.
    LogSink* Sink() const { return logSink; }
    // Opens the window unless the run is headless; true when one is open. Without a display a
    // run that draws anyway (a screenshot, a benchmark, a gallery) draws off screen, and any
    // other plays headless after a line on standard error.
    bool OpenWindow();
    // Makes the window game's engine with every facility, drawing into the open window.
    void StartEngine();
    // StartEngine, then the window game's first scene: the start-up scene (or the demo level),
    // or, for a match, the start-up services and then its level with the roles given at once.
    // False, after a line on standard error, when a scene cannot be loaded.
    bool StartGame();
    // The window's frame loop, until the window closes or --frames have run (a screenshot is
    // taken of the last one). The exit status.
    int RunWindowed();
    // Runs `frames` frames of the first scene headless on the store of the options. The exit
    // status.
    int RunHeadless(int frames);
    // The window's events since the last frame, handed to the game's input.
    WindowEvents PumpEvents();
    // The built-in player that taps the window game's screens, after every frame from now on;
    // it taps through AutoplayInput.
    void UseAutoPlayer(std::unique_ptr<AutoPlayer> player);
    // The input the window game reads with --autoplay; nullptr otherwise.
    ScriptedInput* AutoplayInput() const { return autoplayInput; }
    std::chrono::steady_clock::time_point Launched() const { return launched; }
    // The frames the window's loop has run so far.
    int FramesRun() const { return framesRun; }
    // This program's own file, which a simulation's workers run.
    static std::string ProgramFile();

private:
    bool CheckContent() const;
    void InstallFacilities();
    bool LoadFirstScene();
    // Each frame is the fixed one, so frame N always shows the same moment.
    bool StepsFixedFrames() const { return options.fixedFrames || !options.screenshotPath.empty(); }
    bool DrawsWithoutFocus() const;
    bool SaveScreenshot(const PixelImage& picture);
    bool WantsGallery() const { return !options.galleryPath.empty() || !options.galleryMapsPath.empty(); }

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
