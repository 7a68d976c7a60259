// The game in a browser page: the window game of the desktop on the page's canvas, with one frame
// per call from the page's animation loop. The page may pass a few of the desktop's options as
// the program's arguments (a match at once, a benchmark); by default it plays the game itself.

#include "core/Engine.h"
#include "lantern/CommandLine.h"
#include "lantern/GameApp.h"
#include "web/PageBenchmark.h"
#include "web/PageState.h"
#include "window/Window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The options a page may give: the others start tools of the desktop.
constexpr std::array<std::string_view, 5> PAGE_OPTIONS = {"--match", "--level", "--seed", "--bench-frames",
                                                          "--debug-lines"};

// The game lives as long as the page: the browser ends it by closing the page, so it is never
// torn down from here.
lantern::GameApp* game = nullptr;
std::unique_ptr<lantern::PageBenchmark> benchmark;

// [Units: CSS px per drawable px] the canvas's size on the page against its drawing buffer.
float CssPerPixel() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const lantern::Window* window = game->GetWindow();
    const int width = window != nullptr ? window->DrawableWidth() : 0;
    return width > 0 ? static_cast<float>(cssWidth / width) : 1.0f;
}

void RunFrame() {
    if (benchmark != nullptr) {
        benchmark->FrameStarted();
    }
    if (!game->RunFrame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (benchmark != nullptr) {
        benchmark->FrameEnded(*game);
    }
}

// The first argument that is an option a page may not give, or an empty view.
std::string_view RefusedOption(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        const bool isOption = argument.rfind("--", 0) == 0;
        if (isOption && std::find(PAGE_OPTIONS.begin(), PAGE_OPTIONS.end(), argument) == PAGE_OPTIONS.end()) {
            return argument;
        }
    }
    return {};
}

// Ends the program before its first frame with `status`. A return from main would leave the
// runtime up (it stays for the main loop), and the page would show an empty canvas as if the game
// ran; ending it tells the page (its onExit), which says that the game could not start.
[[noreturn]] void FailToStart(int status) {
    emscripten_force_exit(status);
}

} // namespace

// The game's state for the page's scripts, as PageState describes it; "null" before the game
// runs. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lantern_state() {
    static std::string text;
    lantern::Engine* engine = game != nullptr ? game->GetEngine() : nullptr;
    text = engine != nullptr ? lantern::PageState(*engine, CssPerPixel()).ToJson() : "null";
    return text.c_str();
}

// The benchmark's figures (PageBenchmark::ToJson), or "null" while it runs or when none was
// asked for.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lantern_benchmark() {
    static std::string text;
    text = benchmark != nullptr ? benchmark->ToJson() : "null";
    return text.c_str();
}

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The content is packed into the page's file system at this folder.
    lantern::ParsedCommandLine parsed = lantern::ParseCommandLine(arguments, "/content");
    if (std::string_view refused = RefusedOption(arguments); !refused.empty()) {
        parsed.error = "a page takes only --match, --level, --seed, --bench-frames and --debug-lines, not " +
                       std::string(refused);
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "[error] lantern: %s\n", parsed.error.c_str());
        FailToStart(2);
    }
    lantern::LaunchOptions options = parsed.options;
    // The name of the page's storage item that holds the saved progress.
    options.storePath = "lantern.preferences";
    if (options.benchFrames) {
        benchmark = std::make_unique<lantern::PageBenchmark>(*options.benchFrames);
        // Every counted frame is the fixed one, so each run shows the same moments.
        options.fixedFrames = true;
        options.benchFrames.reset();
    }
    game = new lantern::GameApp(options);
    if (!game->OpenWindowed()) {
        std::fprintf(stderr, "[error] lantern: the game could not start (see the lines above)\n");
        FailToStart(1);
    }
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
