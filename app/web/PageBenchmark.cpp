#include "web/PageBenchmark.h"

#include "gl/GlRenderBackend.h"
#include "lantern/GameApp.h"
#include "lantern/WindowRenderer.h"
#include "window/Window.h"

#include <emscripten/heap.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace lantern {

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double HeapMegabytes() {
    // The heap only grows, so its size is its peak.
    return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
}

} // namespace

void PageBenchmark::FrameStarted() {
    started = std::chrono::steady_clock::now();
}

void PageBenchmark::FrameEnded(GameApp& game) {
    Window* window = game.GetWindow();
    const WindowRenderer* renderer = game.GetWindowRenderer();
    if (IsDone() || window == nullptr || renderer == nullptr) {
        return;
    }
    const double tickMs = MillisecondsSince(started);
    // The browser would carry the frame's drawing out after the call returns; waiting for it here
    // counts it in the frame, as the desktop's buffer swap does.
    window->WaitForDrawing();
    if (++seen <= WARM_UP) {
        return;
    }
    stats.Add(MillisecondsSince(started), tickMs - renderer->LastDrawMs());
    if (!IsDone()) {
        return;
    }
    width = window->DrawableWidth();
    height = window->DrawableHeight();
    if (const auto* gl = dynamic_cast<const GlRenderBackend*>(&renderer->Drawer()); gl != nullptr) {
        drawn = gl->LastFrameStats();
    }
    std::printf("%s", Report().c_str());
    std::fflush(stdout);
}

std::string PageBenchmark::Report() const {
    char heap[64];
    std::snprintf(heap, sizeof(heap), "wasm heap %.1f MB\n", HeapMegabytes());
    return stats.Report(width, height, drawn) + heap;
}

std::string PageBenchmark::ToJson() const {
    if (!IsDone()) {
        return "null";
    }
    nlohmann::json figures = {{"frames", stats.Count()},
                              {"width", width},
                              {"height", height},
                              {"medianMs", stats.MedianFrameMs()},
                              {"p99Ms", stats.P99FrameMs()},
                              {"cpuOutsideDrawingMs", stats.MedianCpuWithoutDrawMs()},
                              {"drawCalls", drawn.drawCalls},
                              {"triangles", drawn.triangles},
                              {"heapMB", HeapMegabytes()}};
    return figures.dump();
}

} // namespace lantern
