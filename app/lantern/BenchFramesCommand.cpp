#include "lantern/BenchFramesCommand.h"

#include "core/Engine.h"
#include "gl/GlRenderBackend.h"
#include "lantern/FrameStats.h"
#include "lantern/GameApp.h"
#include "lantern/PlayCommand.h"
#include "lantern/WindowRenderer.h"

#include <chrono>
#include <cstdio>

namespace lantern {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int BenchFrames(GameApp& app) {
    if (!app.OpenWindow()) {
        return PlayWithoutWindow(app);
    }
    if (!app.StartGame()) {
        return 2;
    }
    Engine& engine = *app.GetEngine();
    Window& window = *app.GetWindow();
    const WindowRenderer& drawing = *app.GetWindowRenderer();
    FrameStats stats;
    // Warm-up frames load and upload what the first frames need; they are not counted.
    constexpr int WARM_UP = 30;
    const int frames = *app.Options().benchFrames;
    for (int frame = 0; frame < WARM_UP + frames; ++frame) {
        Clock::time_point start = Clock::now();
        app.PumpEvents();
        engine.Tick(GameApp::HEADLESS_FRAME);
        double tickMs = MillisecondsSince(start);
        window.SwapBuffers();
        if (frame >= WARM_UP) {
            stats.Add(MillisecondsSince(start), tickMs - drawing.LastDrawMs());
        }
    }
    const auto* gl = dynamic_cast<const GlRenderBackend*>(&drawing.Drawer());
    GlFrameStats drawn = gl != nullptr ? gl->LastFrameStats() : GlFrameStats{};
    std::printf("%s", stats.Report(window.DrawableWidth(), window.DrawableHeight(), drawn).c_str());
    std::printf("peak resident memory %.1f MB\n", PeakResidentMegabytes());
    return 0;
}

} // namespace lantern
