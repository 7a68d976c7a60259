#include "gl/GlRenderBackend.h"

#include "GlApi.h"
#include "GlSceneRenderer.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "gl/GlInterfaceRenderer.h"

namespace lantern {

GlRenderBackend::GlRenderBackend(GlBackendDef def) : def(std::move(def)) {}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Start(Engine& engine) {
    started = true;
    ContentLibrary* content = def.content != nullptr ? def.content : ContentOf(engine);
    std::string error;
    scene = GlSceneRenderer::Create(
        content, engine.GetLog(),
        GlSceneLook{.skyAmbient = def.skyAmbient, .groundAmbient = def.groundAmbient}, error);
    if (scene == nullptr) {
        engine.GetLog().Error("GL renderer: " + error + "; the world is not drawn");
    }
    interface = std::make_unique<GlInterfaceRenderer>(content, engine.GetLog());
}

void GlRenderBackend::DrawFrame(Engine& engine) {
    if (!started) {
        Start(engine);
    }
    int width = 0;
    int height = 0;
    if (def.drawableSize) {
        def.drawableSize(width, height);
    }
    GlFrameStats stats;
    if (width > 0 && height > 0) {
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(def.clearColor.r, def.clearColor.g, def.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scene != nullptr) {
            scene->Draw(engine, width, height, stats);
        }
        interface->Draw(engine, width, height, stats);
    }
    // Hands the frame to the driver. A window's swap does this too, but an off-screen surface's
    // swap does nothing, and a software driver then keeps queueing frames it never draws.
    glFlush();
    lastStats = stats;
}

} // namespace lantern
