// Records: the unlock record as the preference store holds it, and the skin catalogue and
// the level list as content files, all read through their field descriptions.
#include "FuzzInput.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "data/DataTypes.h"
#include "data/LevelDatas.h"
#include "data/SkinDatabase.h"
#include "data/SkinSaveData.h"
#include "interface/Picture.h"
#include "render/Material.h"
#include "support/CapturingLogSink.h"

#include <cstdlib>

namespace {

// A record that was read writes back in the stored form and reads back as itself; anything
// else would change a player's unlocks on the next start.
void CheckStoredFormRoundTrip(std::string_view text) {
    using lantern::SkinSaveData;
    std::string problem;
    std::optional<SkinSaveData> read = SkinSaveData::FromJson(text, problem);
    if (!read.has_value()) {
        return;
    }
    std::optional<SkinSaveData> again = SkinSaveData::FromJson(read->ToJson(), problem);
    if (!again.has_value() || again->Data != read->Data || again->NumVideoWatch != read->NumVideoWatch) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    CheckStoredFormRoundTrip(AsText(data, size));

    WriteFuzzFile("SkinDatabase.json", data, size);
    WriteFuzzFile("levels/LevelDatas.json", data, size);
    CapturingLogSink log;
    Engine engine(EngineDef{.logSink = &log});
    ContentLibrary* content = InstallContent(engine, ContentDef{.root = FuzzFolder().File("")});
    content->RegisterLoader<Material>(LoadMaterial);
    RegisterUiLoaders(*content);
    InstallDataTypes(engine);
    content->Load<SkinDatabase>("SkinDatabase");
    content->Load<LevelDatas>("levels/LevelDatas");
    return 0;
}
