#include "lantern/GameApp.h"

#include "ads/AdNetwork.h"
#include "audio/SdlAudioBackend.h"
#include "content/ContentLibrary.h"
#include "content/DocumentShelf.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "data/DynamicDataController.h"
#include "gl/GlRenderBackend.h"
#include "harness/AutoPlayer.h"
#include "harness/GameSystems.h"
#include "harness/Harness.h"
#include "harness/HeadlessMatch.h"
#include "harness/WorldHash.h"
#include "input/ScriptedInput.h"
#include "lantern/AutoplayCommand.h"
#include "lantern/Command.h"
#include "lantern/WindowRenderer.h"
#include "render/RenderSystem.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"
#include "window/SdlInput.h"
#include "window/Window.h"
#include "window/WindowSuspension.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace lantern {

namespace {

using Clock = std::chrono::steady_clock;

// In the browser each frame is a call from the page's animation loop, which the page stops by
// itself while it is hidden: a frame never waits there, since the page cannot draw until it returns.
#ifdef __EMSCRIPTEN__
constexpr bool HANDS_FRAMES_TO_BROWSER = true;
#else
constexpr bool HANDS_FRAMES_TO_BROWSER = false;
#endif

} // namespace

GameApp::GameApp(LaunchOptions options, LogSink* logSink) : options(std::move(options)), logSink(logSink) {}

GameApp::~GameApp() {
    // The engine's backends draw into the window: end the world first.
    suspension.reset();
    harness.reset();
    engine.reset();
    window.reset();
}

Engine* GameApp::GetEngine() {
    return harness != nullptr && harness->IsStarted() ? &harness->GetEngine() : engine.get();
}

void GameApp::UseAdNetwork(std::unique_ptr<AdNetwork> network) {
    adNetwork = std::move(network);
}

bool GameApp::DrawsWithoutFocus() const {
    // Screenshots, benchmarks and frame-by-frame runs draw off screen, where the focus means
    // nothing; a page draws whenever the browser asks it for a frame, which the browser stops
    // doing by itself while the page is hidden.
    return HANDS_FRAMES_TO_BROWSER || !options.screenshotPath.empty() || options.benchFrames.has_value() ||
           WantsGallery() || options.fixedFrames;
}

bool GameApp::CheckContent() const {
    std::error_code error;
    if (!std::filesystem::is_directory(options.contentDir, error)) {
        std::fprintf(stderr, "lantern: the content folder '%s' does not exist (use --content DIR)\n",
                     options.contentDir.c_str());
        return false;
    }
    if (WantsGallery()) {
        // The gallery stages its own cells; it needs no first scene.
        return true;
    }
    const char* scene = options.demo ? DEMO_SCENE : STARTUP_SCENE;
    std::filesystem::path file = std::filesystem::path(options.contentDir) / SceneLoader::ScenePath(scene);
    if (!std::filesystem::is_regular_file(file, error)) {
        std::fprintf(stderr, "lantern: the content folder '%s' has no scene '%s' (%s)\n",
                     options.contentDir.c_str(), scene, file.string().c_str());
        return false;
    }
    return true;
}

bool GameApp::OpenWindow() {
    if (options.headless) {
        return false;
    }
    if (!DisplayAvailable()) {
        if (!DrawsWithoutFocus()) {
            std::fprintf(stderr,
                         "lantern: no display found (DISPLAY is not set); playing headless instead\n");
            return false;
        }
        // Screenshots and benchmarks draw without a screen.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::string error;
    // A launch that is timed, or stepped frame by frame, waits for no screen refresh.
    WindowDef def{.vsync = !options.benchFrames.has_value() && !options.startupTime && !options.fixedFrames,
                  .hidden = false};
    if (!options.galleryPath.empty()) {
        // Square cells for the kit's sheet, portrait ones for the maps from the game's camera.
        def.width = 256;
        def.height = 256;
        def.highDpi = false;
    } else if (!options.galleryMapsPath.empty()) {
        def.width = 360;
        def.height = 640;
        def.highDpi = false;
    }
    window = Window::Open(def, error);
    if (window == nullptr) {
        std::fprintf(stderr, "lantern: %s; playing headless instead\n", error.c_str());
    }
    return window != nullptr;
}

void GameApp::StartEngine() {
    engine = std::make_unique<Engine>(EngineDef{.seed = options.seed, .logSink = logSink});
    InstallFacilities();
}

bool GameApp::StartGame() {
    StartEngine();
    return LoadFirstScene();
}

void GameApp::InstallFacilities() {
    Engine& world = *engine;
    std::string storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath;
    GameBackends backends{.contentDir = options.contentDir,
                          .store = PreferenceStore::Open(storePath, world.GetLog()),
                          // A window's loading bar follows the reading of a scene file.
                          .sceneReading = SceneReading::WhenRead};
    if (options.autoplay) {
        // The built-in player plays match after match on content nobody edits meanwhile, so
        // each file is parsed once for all of them; a person's game reads each level afresh.
        backends.contentShelf = std::make_shared<DocumentShelf>();
        auto input = std::make_unique<ScriptedInput>(
            ScriptedInputDef{.screenSize = {static_cast<float>(window->DrawableWidth()),
                                            static_cast<float>(window->DrawableHeight())}});
        autoplayInput = input.get();
        backends.input = std::move(input);
    } else {
        auto input = std::make_unique<SdlInput>(*window);
        sdlInput = input.get();
        backends.input = std::move(input);
    }
    backends.audio = SdlAudioBackend::OpenSdlAudio(world.GetLog());
    Window* target = window.get();
    bool drawWithoutFocus = DrawsWithoutFocus();
    backends.makeRenderer = [this, target,
                             drawWithoutFocus](Engine& built) -> std::unique_ptr<RenderBackend> {
        auto drawer = std::make_unique<GlRenderBackend>(GlBackendDef{.drawableSize =
                                                                         [target](int& width, int& height) {
                                                                             width = target->DrawableWidth();
                                                                             height =
                                                                                 target->DrawableHeight();
                                                                         },
                                                                     .content = ContentOf(built)});
        auto renderer = std::make_unique<WindowRenderer>(*target, std::move(drawer), drawWithoutFocus);
        windowRenderer = renderer.get();
        return renderer;
    };
    backends.adNetwork = std::move(adNetwork);
    InstallGameSystems(world, std::move(backends));
    if (RenderSystem* render = world.GetSystem<RenderSystem>(); render != nullptr) {
        render->drawDebugLines = options.debugLines || options.demo;
    }
    // Screenshots and benchmarks draw off screen, where the focus means nothing.
    suspension = std::make_unique<WindowSuspension>(
        world, WindowSuspensionDef{.pauseWhenUnfocused = !options.playUnfocused && !drawWithoutFocus});
}

bool GameApp::LoadFirstScene() {
    SceneLoader* scenes = engine->GetSystem<SceneLoader>();
    if (!options.matchRole.empty()) {
        // A match in the window: the start-up services and screens, then the first level with
        // its roles given at once; the menus before the match are skipped.
        if (!scenes->LoadScene(STARTUP_SCENE)) {
            std::fprintf(stderr, "lantern: the start-up scene cannot be loaded\n");
            return false;
        }
        // Its first frame opens the loading screen, which would load a level of its own.
        engine->Tick(0);
        if (CanvasManager* screens = CanvasManager::Ins.Get(); screens != nullptr) {
            screens->CloseUI(UiConfig::Loading);
        }
        // Without --level the saved current level plays, so the level's generator reads the
        // record of the map it is on and nothing of the saved progress is rewritten.
        const DynamicDataController* progress = DynamicDataController::Ins.Get();
        const int record = options.level.value_or(progress != nullptr ? progress->CurLevel() + 1 : 1);
        std::string level = LevelScene(*engine, record);
        SaveLevel(*engine, options.level.value_or(0));
        if (level.empty() || !scenes->LoadScene(level)) {
            std::fprintf(stderr, "lantern: the level cannot be loaded\n");
            return false;
        }
        GameManager::GameType role =
            options.matchRole == "hide" ? GameManager::GameType::Hide : GameManager::GameType::Seek;
        return StartMatchAtOnce(*engine, role) != nullptr;
    }
    if (!scenes->LoadScene(options.demo ? DEMO_SCENE : STARTUP_SCENE)) {
        std::fprintf(stderr, "lantern: the first scene cannot be loaded\n");
        return false;
    }
    return true;
}

int GameApp::RunHeadless(int frames) {
    harness = std::make_unique<Harness>(HarnessDef{
        .contentDir = options.contentDir,
        .firstScene = options.demo ? DEMO_SCENE : STARTUP_SCENE,
        .seed = options.seed,
        .frameSeconds = HEADLESS_FRAME,
        .storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath,
        .logSink = logSink,
    });
    if (!harness->Start()) {
        std::fprintf(stderr, "lantern: the first scene cannot be loaded\n");
        return 2;
    }
    harness->Step(frames);
    harness->GetEngine().GetLog().Info("Ran " + std::to_string(frames) + " frames headless");
    if (options.printHash) {
        std::printf("world hash 0x%016llx after %d frames\n",
                    static_cast<unsigned long long>(HashWorld(harness->GetEngine())), frames);
    }
    return 0;
}

bool GameApp::SaveScreenshot(const PixelImage& picture) {
    std::string error;
    if (!SavePng(picture, options.screenshotPath, error)) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return false;
    }
    engine->GetLog().Info("Screenshot written to " + options.screenshotPath);
    return true;
}

WindowEvents GameApp::PumpEvents() {
    return window->PumpEvents([this](const void* event) {
        if (sdlInput != nullptr) {
            sdlInput->Take(event);
        }
    });
}

void GameApp::UseAutoPlayer(std::unique_ptr<AutoPlayer> player) {
    autoPlayer = std::move(player);
}

bool GameApp::RunFrame(PixelImage* picture) {
    WindowEvents events = PumpEvents();
    if (events.quitRequested) {
        return false;
    }
    suspension->Apply(events);
    Clock::time_point now = Clock::now();
    float elapsed = framesRun == 0 ? HEADLESS_FRAME : std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    engine->Tick(StepsFixedFrames() ? HEADLESS_FRAME : std::min(elapsed, LONGEST_FRAME));
    ++framesRun;
    if (autoPlayer != nullptr) {
        autoPlayer->AfterFrame();
    }
    if (picture != nullptr) {
        // Read before it is shown: after the swap the back buffer holds nothing defined.
        *picture = window->ReadPixels();
    }
    if (windowRenderer->DrewLastFrame()) {
        window->SwapBuffers();
    } else if (!HANDS_FRAMES_TO_BROWSER) {
        // Nothing is drawn while the window is in the background; do not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
}

int GameApp::RunWindowed() {
    std::optional<int> frames = options.frames;
    if (!options.screenshotPath.empty() && !frames) {
        frames = 60;
    }
    for (int frame = 0; !frames || frame < *frames; ++frame) {
        const bool lastFrame = frames && frame + 1 == *frames;
        if (lastFrame && !options.screenshotPath.empty()) {
            PixelImage picture;
            if (!RunFrame(&picture)) {
                break;
            }
            return SaveScreenshot(picture) ? 0 : 2;
        }
        if (!RunFrame()) {
            break;
        }
        if (autoPlayer != nullptr && autoPlayer->IsDone()) {
            return AutoplayStatus(*autoPlayer);
        }
    }
    return 0;
}

bool GameApp::OpenWindowed() {
    if (!CheckContent()) {
        return false;
    }
    if (!OpenWindow()) {
        std::fprintf(stderr, "lantern: no window could be opened here\n");
        return false;
    }
    return StartGame();
}

int GameApp::Run() {
    if (!CheckContent()) {
        return 2;
    }
    for (const Command& command : Commands()) {
        if (command.isAskedFor(options)) {
            return command.run(*this);
        }
    }
    // The plain game is asked for by every command line; this is never reached.
    return 2;
}

std::string GameApp::ProgramFile() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

} // namespace lantern
