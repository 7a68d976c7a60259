#include "platform/gl/src/GlSceneShaders.h"
#include "platform/gl/src/GlProgram.h"

#include "window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace lantern {
namespace {

// The scene's shader bodies build as desktop GLSL 3.30 and, unchanged, as GLSL ES 3.00 (which
// desktop drivers with ES 3 compatibility accept), so a phone build needs no second copy.
TEST(GlSceneShadersTest, BuildAsDesktopAndAsEmbeddedGlsl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Window::Open(WindowDef{.width = 16, .height = 16, .hidden = true}, error);
    if (window == nullptr) {
        GTEST_SKIP() << "no GL context: " << error;
    }
    struct Pair {
        std::string name;
        const char* vertex;
        std::string fragment;
    };
    std::vector<Pair> pairs = {{"overlay", OVERLAY_VERTEX_SHADER, OVERLAY_FRAGMENT_SHADER}};
    for (int spots = 0; spots <= MAX_SPOT_LIGHTS; ++spots) {
        pairs.push_back(
            {"mesh with " + std::to_string(spots) + " spots", MESH_VERTEX_SHADER, MeshFragmentShader(spots)});
    }
    const std::string es = "#version 300 es\n";
    const std::string esFragment = es + "precision highp float;\n";
    for (const Pair& pair : pairs) {
        EXPECT_NE(GlProgram::Compile(pair.vertex, pair.fragment.c_str(), error), nullptr)
            << pair.name << ": " << error;
        EXPECT_NE(GlProgram::Compile((es + pair.vertex).c_str(), (esFragment + pair.fragment).c_str(), error),
                  nullptr)
            << pair.name << " as GLSL ES: " << error;
    }
}

} // namespace
} // namespace lantern
