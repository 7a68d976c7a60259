// The peak resident memory and the frame times of a bare GL context in a window like the
// game's: what the driver takes by itself, against which the game's own figures from
// `lantern --match seek --bench-frames N` are read (the game's share of memory is the
// difference; its frame costs so many bare frames). Frames are timed as the game's benchmark
// times them, from taking the window's events to the end of the swap, after as many warm-up
// frames.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/default/bench/lantern_bare_context 600
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/default/bench/lantern_bare_context 600 triangle
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/default/bench/lantern_bare_context 600 screen
//
// By default each frame is only a clear. With "triangle" each frame also draws one triangle
// through a two-line shader, so the driver brings up its shader compiler as any game must;
// under a software driver that compiler is a large share of the memory. With "screen" each
// frame lights every pixel once instead, the part of a frame that no batching can take away.
#include "lantern/FrameStats.h"
#include "window/Window.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const VERTEX = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";

const char* const FRAGMENT = R"(#version 330 core
out vec4 color;
void main() { color = vec4(1.0, 0.8, 0.2, 1.0); }
)";

// "screen": one triangle over the whole frame, every pixel lit as the game lights a floor (sky
// and ground light, a sun and one spot light) at a depth written and tested: the least a frame
// whose level fills the screen can cost.
const char* const SCREEN_VERTEX = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vWorldPosition = vec3(corners[gl_VertexID].x * 6.0, 0.0, corners[gl_VertexID].y * 10.0);
    vNormal = vec3(0.0, 1.0, 0.0);
    gl_Position = vec4(corners[gl_VertexID], 0.5, 1.0);
}
)";

const char* const SCREEN_FRAGMENT = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec3 uSpotPosition;
out vec4 color;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = mix(vec3(0.3, 0.3, 0.35), vec3(0.6, 0.6, 0.7), n.y * 0.5 + 0.5);
    light += vec3(0.5) * max(dot(n, normalize(vec3(0.3, 1.0, 0.2))), 0.0);
    vec3 toLight = uSpotPosition - vWorldPosition;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.0001);
    float cone = smoothstep(0.8, 0.9, dot(-l, vec3(0.0, -0.7, 0.7)));
    float reach = clamp(1.0 - dist * 0.4, 0.0, 1.0);
    light += vec3(1.0, 0.2, 0.2) * (cone * reach * reach * max(dot(n, l), 0.0));
    color = vec4(vec3(0.9, 0.8, 0.6) * light, 1.0);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Program(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    return program;
}

} // namespace

int main(int argc, char** argv) {
    using namespace lantern;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    const bool triangle = argc > 2 && std::strcmp(argv[2], "triangle") == 0;
    const bool screen = argc > 2 && std::strcmp(argv[2], "screen") == 0;
    std::string error;
    // The game's benchmark window: its default size, no vsync.
    std::unique_ptr<Window> window = Window::Open(WindowDef{.vsync = false, .hidden = false}, error);
    if (window == nullptr) {
        std::fprintf(stderr, "lantern_bare_context: %s\n", error.c_str());
        return 2;
    }
    GLuint program = 0;
    GLuint vertexArray = 0;
    if (triangle || screen) {
        program = screen ? Program(SCREEN_VERTEX, SCREEN_FRAGMENT) : Program(VERTEX, FRAGMENT);
        glGenVertexArrays(1, &vertexArray);
    }
    if (screen) {
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program);
        glUniform3f(glGetUniformLocation(program, "uSpotPosition"), 0.0f, 0.7f, 0.0f);
    }
    // As many as the game's benchmark leaves out.
    constexpr int WARM_UP = 30;
    FrameStats stats;
    for (int frame = 0; frame < WARM_UP + frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        window->PumpEvents([](const void*) {});
        glViewport(0, 0, window->DrawableWidth(), window->DrawableHeight());
        glClearColor(0.4f, 0.6f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (triangle || screen) {
            glUseProgram(program);
            glBindVertexArray(vertexArray);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        window->SwapBuffers();
        if (frame >= WARM_UP) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            stats.Add(ms, 0);
        }
    }
    std::printf("frames %d at %dx%d%s\n", frames, window->DrawableWidth(), window->DrawableHeight(),
                screen ? ", the whole frame lit once each"
                       : (triangle ? ", one triangle each" : ", cleared only"));
    std::printf("frame time median %.2f ms, p99 %.2f ms\n", stats.MedianFrameMs(), stats.P99FrameMs());
    std::printf("peak resident memory %.1f MB\n", PeakResidentMegabytes());
    return 0;
}
