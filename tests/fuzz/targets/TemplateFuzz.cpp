// Template files: read into a stored tree, then spawned twice (a copy of a copy must hold)
// and run for a frame.
#include "FuzzInput.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "harness/GameSystems.h"
#include "support/CapturingLogSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    WriteFuzzFile("templates/Fuzz.json", data, size);
    CapturingLogSink log;
    Engine engine(EngineDef{.logSink = &log});
    InstallGameSystems(engine, GameBackends{.contentDir = FuzzFolder().File("")});
    TemplateRef stored = ContentOf(engine)->Template("templates/Fuzz");
    if (stored.IsValid()) {
        WorldObject* first = engine.Spawn(stored);
        if (first != nullptr) {
            engine.Spawn(*first);
        }
    }
    engine.Tick(1.0f / 60.0f);
    return 0;
}
