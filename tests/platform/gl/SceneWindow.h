#pragma once

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "gl/GlRenderBackend.h"
#include "interface/PointerDispatcher.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "support/CapturingLogSink.h"
#include "vcam/Camera.h"
#include "vcam/CameraRig.h"
#include "window/Window.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace lantern {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    int Brightness() const { return r + g + b; }
};

// A small hidden window drawn by the GL backend, off screen so that no display is needed.
// `window` is null (and `error` says why) where no GL context can be made; tests skip then.
// The engine is declared after the window so that it, and the GL resources its backend holds,
// go first.
struct SceneWindow {
    explicit SceneWindow(GlBackendDef def = {}, std::string contentRoot = LANTERN_CONTENT_DIR) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::Open(WindowDef{.width = 64,
                                        .height = 64,
                                        .resizable = false,
                                        .highDpi = false,
                                        .vsync = false,
                                        .hidden = true},
                              error);
        if (window == nullptr) {
            return;
        }
        Window* drawn = window.get();
        def.drawableSize = [drawn](int& w, int& h) {
            w = drawn->DrawableWidth();
            h = drawn->DrawableHeight();
        };
        InstallContent(engine, ContentDef{.root = contentRoot});
        InstallUi(engine);
        InstallVcam(engine);
        auto owned = std::make_unique<GlRenderBackend>(std::move(def));
        backend = owned.get();
        InstallRender(engine, std::move(owned));
    }

    // A camera at `position` looking along `forward`.
    Camera* AddCamera(Vec3 position, Vec3 forward, Vec3 up = Vec3::Up()) {
        WorldObject* object = engine.CreateObject("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(Quat::LookRotation(forward, up));
        return object->AddComponent<Camera>();
    }

    MeshRenderer* AddShape(MeshKind kind, Vec3 position, std::shared_ptr<Material> material,
                           Vec3 size = Vec3::One()) {
        WorldObject* object = engine.CreateObject("Shape");
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = std::make_shared<Mesh>(MeshDef{.kind = kind, .size = size});
        renderer->SetMaterial(std::move(material));
        return renderer;
    }

    // Draws one frame and reads it back.
    PixelImage Frame() {
        engine.Tick(1.0f / 60);
        return window->ReadPixels();
    }

    CapturingLogSink sink;
    std::string error;
    std::unique_ptr<Window> window;
    Engine engine{EngineDef{.seed = 1, .logSink = &sink}};
    GlRenderBackend* backend = nullptr;
};

inline std::shared_ptr<Material> MakeMaterial(Color color, bool lit = false, bool transparent = false) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->lit = lit;
    material->transparent = transparent;
    return material;
}

// (x, y) from the image's top-left.
inline Rgb PixelAt(const PixelImage& image, int x, int y) {
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

inline Rgb Centre(const PixelImage& image) {
    return PixelAt(image, image.width / 2, image.height / 2);
}

} // namespace lantern
