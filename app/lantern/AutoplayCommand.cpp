#include "lantern/AutoplayCommand.h"

#include "content/DocumentShelf.h"
#include "harness/AutoPlayer.h"
#include "harness/Harness.h"
#include "lantern/ErrorCountingSink.h"
#include "lantern/GameApp.h"
#include "prefs/PreferenceStore.h"

#include <cstdio>
#include <memory>

namespace lantern {

namespace {

void PrintLine(const AutoPlayLine& line) {
    std::printf("%s\n", line.ToJson().c_str());
    std::fflush(stdout);
}

} // namespace

int AutoplayHeadless(GameApp& app) {
    const LaunchOptions& options = app.Options();
    ErrorCountingSink errorsOnly(ERROR_LINE_PREFIX);
    // After the sink, so the engine's last lines still find it.
    // Match after match on content nobody edits meanwhile: each file is parsed once.
    Harness game(HarnessDef{
        .contentDir = options.contentDir,
        .contentShelf = std::make_shared<DocumentShelf>(),
        .firstScene = GameApp::STARTUP_SCENE,
        .seed = options.seed,
        .frameSeconds = GameApp::HEADLESS_FRAME,
        .storePath = options.storePath.empty() ? DefaultStorePath() : options.storePath,
        .logSink = app.Sink() != nullptr ? app.Sink() : &errorsOnly,
    });
    if (!game.Start()) {
        std::fprintf(stderr, "lantern: the first scene cannot be loaded\n");
        return 2;
    }
    AutoPlayer player(game.GetEngine(), game.Input(),
                      {.seed = options.seed, .matches = options.matches, .adNetwork = &game.AdNetwork()});
    player.onMatch = PrintLine;
    while (!player.IsDone()) {
        game.Step(1);
        player.AfterFrame();
    }
    return AutoplayStatus(player);
}

int AutoplayStatus(const AutoPlayer& player) {
    if (player.Failed()) {
        std::fprintf(stderr, "lantern: autoplay stopped (see the lines above)\n");
        return 2;
    }
    return 0;
}

int Autoplay(GameApp& app) {
    if (!app.OpenWindow()) {
        return AutoplayHeadless(app);
    }
    if (!app.StartGame()) {
        return 2;
    }
    const LaunchOptions& options = app.Options();
    // In a window, as headless, the game ends once the built-in player has played K matches.
    auto player =
        std::make_unique<AutoPlayer>(*app.GetEngine(), *app.AutoplayInput(),
                                     AutoPlayerDef{.seed = options.seed, .matches = options.matches});
    player->onMatch = PrintLine;
    app.UseAutoPlayer(std::move(player));
    return app.RunWindowed();
}

} // namespace lantern
