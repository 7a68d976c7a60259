#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "tests/support/CapturingLogSink.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace lantern;

// Registered fields of the kind a level's props carry.
class Crate : public Component {
public:
    static void Describe(TypeBuilder<Crate>& type) {
        type.Name("Crate")
            .Field("weight", &Crate::weight)
            .Field("offset", &Crate::offset)
            .Field("label", &Crate::label);
    }

    float weight = 1;
    Vec3 offset;
    std::string label;
};

// A content folder with one scene of `roots` crates, each with two children.
class CrateScene {
public:
    explicit CrateScene(int roots) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantern-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        std::filesystem::create_directories(folder + "/scenes");
        std::ofstream out(folder + "/scenes/Crates.json");
        out << R"({"settings": {}, "objects": [)";
        for (int i = 0; i < roots; ++i) {
            out << (i == 0 ? "" : ",")
                << R"({"name": "Crate", "position": [1, 0, 2], "components": [{"type": "Crate", "weight": 2,
                   "offset": [0, 1, 0], "label": "crate"}], "children": [{"name": "Lid"}, {"name": "Base"}]})";
        }
        out << "]}";
    }
    ~CrateScene() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
};

// Loading a scene between frames: read, parse, make every object and bring it to life.
void BM_LoadScene(benchmark::State& state) {
    CrateScene scene(static_cast<int>(state.range(0)));
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    engine.Types().Register<Crate>();
    InstallContent(engine, ContentDef{.root = scene.folder});
    SceneLoader* scenes = InstallSceneLoader(engine);
    for (auto _ : state) {
        scenes->LoadScene("Crates");
        benchmark::DoNotOptimize(engine.RootCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
