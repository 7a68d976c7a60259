#include "core/Engine.h"
#include "gl/GlRenderBackend.h"
#include "interface/PointerDispatcher.h"
#include "render/BlobShadow.h"
#include "render/DirectionalLight.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "render/RenderSystem.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/SpotLight.h"
#include "tests/support/CapturingLogSink.h"
#include "vcam/Camera.h"
#include "vcam/CameraRig.h"
#include "window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lantern;

// Simulated time per tick, whatever the real frame takes, so a slow machine runs the same sequence
// of ticks as a fast one.
constexpr float FRAME = 1.0f / 60;

// Makes a new material on each call, so parts share one only where the same pointer is passed to
// several of them.
std::shared_ptr<Material> Paint(Color color, bool transparent = false) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->transparent = transparent;
    return material;
}

// Position and scale are relative to the parent. Mesh and material arrive as shared pointers by
// value, so moving them into the renderer leaves the caller's own pointers usable for the next
// part.
Renderer* AddPart(Engine& engine, WorldObject* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, Vec3 position, Vec3 scale, bool skinned = false) {
    WorldObject* object = engine.CreateObject("Part", parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    // Both branches are cast to the base class because the conditional operator needs one common
    // type.
    Renderer* renderer = skinned ? static_cast<Renderer*>(object->AddComponent<SkinnedMeshRenderer>())
                                 : static_cast<Renderer*>(object->AddComponent<MeshRenderer>());
    renderer->mesh = std::move(mesh);
    renderer->SetMaterial(std::move(material));
    return renderer;
}

// A level as the game shows it: a floor, walls and props, six characters of four parts with
// blob shadows, a sun, four seeker lamps, two bursts and a transparent pane or two, seen from
// above and behind.
void BuildLevel(Engine& engine) {
    // Each shape is created once and shared by all the parts that use it.
    auto box = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Box});
    auto plane = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Plane});
    auto cylinder = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Cylinder});
    auto capsule = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Capsule});
    auto sphere = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Sphere});
    auto cone = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Cone});
    const auto floor = Paint({0.6f, 0.7f, 0.5f, 1});
    const auto wall = Paint({0.8f, 0.75f, 0.7f, 1});
    const auto prop = Paint({0.5f, 0.35f, 0.2f, 1});
    const auto glass = Paint({0.6f, 0.8f, 1, 0.4f}, true);

    WorldObject* level = engine.CreateObject("Level");
    AddPart(engine, level, plane, floor, {0, 0, 0}, {30, 1, 30});
    for (int i = 0; i < 12; ++i) {
        // Centres run from -13.5 to 14 in steps of 2.5 (i = 11 gives -13.5 + 27.5), and each x
        // serves one wall piece on either side of the floor.
        const float at = -13.5f + 2.5f * static_cast<float>(i);
        AddPart(engine, level, box, wall, {at, 1, 14}, {2.4f, 2, 0.4f});
        AddPart(engine, level, box, wall, {at, 1, -14}, {2.4f, 2, 0.4f});
    }
    for (int i = 0; i < 24; ++i) {
        // A grid of six columns and four rows: i % 6 picks the column and the integer division i /
        // 6 the row. For i = 8 that is column 2, row 1, so x = -10 + 8 = -2 and z = -9 + 6 = -3.
        const float x = -10.0f + 20.0f * static_cast<float>(i % 6) / 5;
        const float z = -9.0f + 18.0f * static_cast<float>(i / 6) / 3;
        // Six columns divide evenly by three, so the cylinders fill columns 0 and 3 and boxes the
        // other four.
        AddPart(engine, level, i % 3 == 0 ? cylinder : box, prop, {x, 0.5f, z}, {1, 1, 1});
    }
    AddPart(engine, level, box, glass, {-3, 1, 0}, {2, 2, 0.1f});
    AddPart(engine, level, box, glass, {3, 1, 2}, {2, 2, 0.1f});

    for (int i = 0; i < 6; ++i) {
        WorldObject* character = engine.CreateObject("Character");
        character->GetTransform().SetPosition({-7.5f + 3.0f * static_cast<float>(i), 0, -2});
        character->AddComponent<BlobShadow>();
        // A material of its own for each character, shared by its body and head: red climbs from
        // 0.2 to 0.85 while blue falls from 0.9 to 0.3.
        const auto skin =
            Paint({0.2f + 0.13f * static_cast<float>(i), 0.4f, 0.9f - 0.12f * static_cast<float>(i), 1});
        AddPart(engine, character, capsule, skin, {0, 0.9f, 0}, {0.7f, 0.6f, 0.7f}, true);
        AddPart(engine, character, sphere, skin, {0, 1.8f, 0}, {0.6f, 0.6f, 0.6f}, true);
        AddPart(engine, character, cone, prop, {0, 2.2f, 0}, {0.3f, 0.3f, 0.3f}, true);
        AddPart(engine, character, box, prop, {0, 1.1f, 0.3f}, {0.3f, 0.3f, 0.2f}, true);
        // Only the first four characters carry a lamp. It is a child object, so its place and
        // downward tilt are relative to the character.
        if (i < 4) {
            WorldObject* lamp = engine.CreateObject("Lamp", character);
            lamp->GetTransform().SetLocalPosition({0, 2, 0});
            lamp->GetTransform().SetLocalRotation(Quat::Euler({35, 0, 0}));
            auto* spot = lamp->AddComponent<SpotLight>();
            spot->spotAngle = 50;
            spot->range = 8;
        }
    }
    for (int i = 0; i < 2; ++i) {
        WorldObject* dust = engine.CreateObject("Dust");
        dust->GetTransform().SetPosition({-2.0f + 4 * static_cast<float>(i), 0.2f, 0});
        auto* effect = dust->AddComponent<ParticleEffect>();
        effect->burstCount = 24;
        effect->duration = 1000;
        effect->Play();
    }
    WorldObject* sun = engine.CreateObject("Sun");
    sun->GetTransform().SetRotation(Quat::Euler({50, 30, 0}));
    sun->AddComponent<DirectionalLight>()->intensity = 0.8f;
    WorldObject* camera = engine.CreateObject("Camera");
    camera->GetTransform().SetPosition({0, 14, -14});
    // Must follow SetPosition, since the direction to the origin depends on where the camera
    // stands. From 14 up and 14 back the view falls at 45 degrees.
    camera->GetTransform().LookAt({0, 0, 0});
    camera->AddComponent<Camera>();
}

// Sorts its own copy, so the caller's list keeps its order, and picks an element by truncated
// index without interpolating. Of 600 values, 0.5 picks index 299 and 0.99 picks index 593. The
// list must not be empty, because size() - 1 is unsigned.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// Reads the CPU time used by the calling thread alone; time spent blocked or on other threads does
// not count. Only the difference between two readings on one thread is of use.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Whole frames at phone size: the engine's tick, the GL backend's drawing, reading the frame
// back and the swap. An off-screen swap need not wait for drawing to finish, so the read-back
// is what makes each measured frame a finished one; it adds its own copy of the pixels, so the
// figures are an upper bound. Reports the median and 99th percentile frame in ms and the main
// thread's CPU time per frame (ours and the driver's command work together).
void BM_GlLevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = Window::Open(
        WindowDef{.width = 540, .height = 960, .highDpi = false, .vsync = false, .hidden = true}, error);
    if (window == nullptr) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    CapturingLogSink sink;
    auto engine = std::make_unique<Engine>(EngineDef{.seed = 1, .logSink = &sink});
    auto backend = std::make_unique<GlRenderBackend>(GlBackendDef{.drawableSize = [&window](int& w, int& h) {
        w = window->DrawableWidth();
        h = window->DrawableHeight();
    }});
    GlRenderBackend* gl = backend.get();
    InstallUi(*engine);
    InstallVcam(*engine);
    InstallRender(*engine, std::move(backend));
    BuildLevel(*engine);
    for (int i = 0; i < 10; ++i) {
        engine->Tick(FRAME);
        window->SwapBuffers();
    }
    std::vector<double> frames;
    double cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        engine->Tick(FRAME);
        benchmark::DoNotOptimize(window->ReadPixels());
        window->SwapBuffers();
        cpu += ThreadSeconds() - cpuStart;
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p50_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["main_cpu_ms"] = cpu * 1000 / static_cast<double>(frames.size());
    state.counters["draw_calls"] = gl->LastFrameStats().drawCalls;
    state.counters["triangles"] = gl->LastFrameStats().triangles;
    // The backend's GL objects go while the context is alive.
    engine.reset();
}
BENCHMARK(BM_GlLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
