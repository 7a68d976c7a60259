#include "lantern/PlayCommand.h"

#include "lantern/AutoplayCommand.h"
#include "lantern/GameApp.h"

namespace lantern {

int PlayWithoutWindow(GameApp& app) {
    const LaunchOptions& options = app.Options();
    return options.autoplay ? AutoplayHeadless(app)
                            : app.RunHeadless(options.frames.value_or(GameApp::DEFAULT_HEADLESS_FRAMES));
}

int Play(GameApp& app) {
    if (!app.OpenWindow()) {
        return PlayWithoutWindow(app);
    }
    if (!app.StartGame()) {
        return 2;
    }
    return app.RunWindowed();
}

} // namespace lantern
