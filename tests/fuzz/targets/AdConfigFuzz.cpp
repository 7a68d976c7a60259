// The test advert network's settings file.
#include "FuzzInput.h"
#include "ads/TestAdNetwork.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    WriteFuzzFile("ads/Fuzz.json", data, size);
    CapturingLogSink log;
    Engine engine(EngineDef{.logSink = &log});
    InstallContent(engine, ContentDef{.root = FuzzFolder().File("")});
    ReadTestAdNetworkSettings(engine, "ads/Fuzz.json");
    return 0;
}
