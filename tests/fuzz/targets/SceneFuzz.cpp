// Scene files: read, made into objects with every component type the game registers, and run
// for a few frames, since field values only reach some code once their component runs.
#include "FuzzInput.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "harness/GameSystems.h"
#include "support/CapturingLogSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    WriteFuzzFile("scenes/Fuzz.json", data, size);
    CapturingLogSink log;
    Engine engine(EngineDef{.logSink = &log});
    InstallGameSystems(engine, GameBackends{.contentDir = FuzzFolder().File("")});
    engine.GetSystem<SceneLoader>()->LoadScene("Fuzz");
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }
    return 0;
}
