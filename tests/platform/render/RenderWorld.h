#pragma once

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "render/RenderSystem.h"
#include "support/CapturingLogSink.h"

namespace lantern {

// An engine with the render module over this folder's content fixtures.
struct RenderWorld {
    RenderWorld() {
        content = InstallContent(engine, ContentDef{.root = LANTERN_TEST_DIR "/content"});
        InstallRender(engine);
    }
    // [Units: s] runs frames of `frame` seconds until `seconds` have passed.
    void Run(float seconds, float frame = 0.1f) { FrameRunner(engine, frame).Seconds(seconds); }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    ContentLibrary* content = nullptr;
};

} // namespace lantern
