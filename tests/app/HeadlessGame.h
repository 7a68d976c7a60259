#pragma once

#include "lantern/GameApp.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "support/ScratchFolder.h"

#include <memory>

namespace lantern {

// The game started headless on the repository's content, with a preference store of its own
// that is removed afterwards. It has run no frame yet; a test loads the scene it needs.
class HeadlessGame {
public:
    HeadlessGame() {
        options.headless = true;
        options.frames = 0;
        options.contentDir = LANTERN_CONTENT_DIR;
        options.storePath = scratch.File("prefs.db");
        app = std::make_unique<GameApp>(options, &log);
        started = app->Run() == 0;
    }

    Engine& GetEngine() { return *app->GetEngine(); }

    ScratchFolder scratch;
    CapturingLogSink log;
    LaunchOptions options;
    std::unique_ptr<GameApp> app;
    bool started = false;
};

} // namespace lantern
