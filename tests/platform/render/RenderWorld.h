#pragma once

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "render/RenderSystem.h"
#include "support/CapturingLogSink.h"

namespace lantern {

// Stands in for a window: draws nothing, but says its frames are seen, so that the engine
// does the work the picture needs (poses of drawn parts).
class SeenBackend : public RenderBackend {
public:
    void DrawFrame(Engine&) override {}
};

// An engine with the render module over this folder's content fixtures, drawn as in a window,
// or with `drawn` false headless (the null backend).
struct RenderWorld {
    explicit RenderWorld(bool drawn = true) {
        content = InstallContent(engine, ContentDef{.root = LANTERN_TEST_DIR "/content"});
        InstallRender(engine, drawn ? std::make_unique<SeenBackend>() : nullptr);
    }
    // [Units: s] runs frames of `frame` seconds until `seconds` have passed.
    void Run(float seconds, float frame = 0.1f) { FrameRunner(engine, frame).Seconds(seconds); }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    ContentLibrary* content = nullptr;
};

} // namespace lantern
