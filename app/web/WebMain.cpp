// The game in a browser page: the window game of the desktop on the page's canvas, with one frame
// per call from the page's animation loop.

#include "core/Engine.h"
#include "lantern/GameApp.h"
#include "web/PageState.h"
#include "window/Window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

namespace {

// The game lives as long as the page: the browser ends it by closing the page, so it is never
// torn down from here.
lantern::GameApp* game = nullptr;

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
    if (!game->RunFrame()) {
        emscripten_cancel_main_loop();
    }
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

int main() {
    lantern::LaunchOptions options;
    // The content is packed into the page's file system at this folder.
    options.contentDir = "/content";
    // The name of the page's storage item that holds the saved progress.
    options.storePath = "lantern.preferences";
    // Only a hidden page stops the game: a page loses the focus to its own browser's controls.
    options.playUnfocused = true;
    game = new lantern::GameApp(options);
    if (!game->OpenWindowed()) {
        std::fprintf(stderr, "[error] lantern: the game could not start (see the lines above)\n");
        return 1;
    }
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
