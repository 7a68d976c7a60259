#include "data/LevelDatas.h"
#include "data/DataTypes.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace lantern {
namespace {

std::shared_ptr<LevelDatas> ReadLevels(ContentLibrary& content, const std::string& path,
                                       CapturingLogSink& log) {
    std::string error;
    auto levels = std::static_pointer_cast<LevelDatas>(content.LoadAsset(typeid(LevelDatas), path, error));
    if (levels == nullptr) {
        log.Write(LogLevel::Error, error);
    }
    return levels;
}

TEST(LevelDatasTest, ReadsTheRecordsInOrderAndReportsBadMembersByRecord) {
    ScratchFolder scratch;
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ContentLibrary* content = InstallContent(engine, ContentDef{.root = scratch.path.string()});
    InstallDataTypes(engine);
    scratch.Write("Levels.json", R"({"datas": [
        {"mapId": 2, "coin": 12, "diamond": 2, "pond": 1, "door": 3, "speed": 4},
        {"mapId": 2, "coin": 0, "diamond": 0, "pond": 0, "door": 0, "speed": 0},
        {"mapId": 1, "coin": -1, "diamond": 5, "pond": 0, "door": 0, "speed": 0},
        {"mapId": 1, "coin": 3, "diamond": 0, "pond": 0, "door": 0, "doors": 2, "speed": 0},
        {"mapId": 1, "coin": 3, "diamond": 0, "pond": 0, "door": 0, "speed": "many"},
        {"mapId": 1, "coin": 3, "diamond": 0, "door": 0, "speed": 0},
        7
    ]})");
    std::shared_ptr<LevelDatas> levels = ReadLevels(*content, "Levels.json", log);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->datas.size(), 7u);
    const LevelData& first = *levels->At(0);
    EXPECT_EQ(first.mapId, 2);
    EXPECT_EQ(first.coin, 12);
    EXPECT_EQ(first.diamond, 2);
    EXPECT_EQ(first.pond, 1);
    EXPECT_EQ(first.door, 3);
    EXPECT_EQ(first.speed, 4);
    EXPECT_EQ(levels->At(2)->coin, 0) << "a negative count places nothing";
    EXPECT_EQ(levels->At(2)->diamond, 5) << "the rest of the record still reads";
    EXPECT_EQ(levels->At(3)->coin, 3);
    EXPECT_EQ(levels->At(7), nullptr);
    EXPECT_EQ(levels->At(-1), nullptr);
    EXPECT_EQ(log.CountErrors(), 5) << log.ErrorsJoined();
    for (const char* expected : {"Levels.json: field 'datas[2].coin': must be at least 0, not -1",
                                 "Levels.json: field 'datas[3].doors': no such member",
                                 "Levels.json: field 'datas[4].speed': expected a whole number",
                                 "Levels.json: field 'datas[5].pond': missing",
                                 "Levels.json: field 'datas[6]': expected a record"}) {
        EXPECT_TRUE(log.Contains(expected)) << expected << "\n" << log.ErrorsJoined();
    }

    log.lines.clear();
    scratch.Write("NoList.json", R"({"levels": []})");
    std::shared_ptr<LevelDatas> none = ReadLevels(*content, "NoList.json", log);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->datas.empty());
    EXPECT_TRUE(log.Contains("NoList.json: field 'datas': missing")) << log.ErrorsJoined();
    scratch.Write("Broken.json", R"({"datas": [)");
    EXPECT_EQ(ReadLevels(*content, "Broken.json", log), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json: malformed JSON")) << log.ErrorsJoined();
}

// The markers every map offers (each marker takes at most one item).
struct MapMarkers {
    int coin = 30;
    int diamond = 6;
    int pond = 4;
    int door = 4;
    int speed = 6;
};

TEST(ShippedLevelsTest, TwelveOrMoreLevelsOverTheThreeMapsGrowDenserWithinTheirMarkers) {
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ContentLibrary* content = InstallContent(engine, ContentDef{.root = LANTERN_CONTENT_DIR});
    InstallDataTypes(engine);
    std::shared_ptr<LevelDatas> levels = ReadLevels(*content, "levels/LevelDatas.json", log);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    ASSERT_GE(levels->datas.size(), 12u);

    const MapMarkers markers;
    std::map<int, int> lastDensity;
    for (size_t i = 0; i < levels->datas.size(); ++i) {
        const LevelData& level = levels->datas[i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_TRUE(level.mapId >= 1 && level.mapId <= 3);
        EXPECT_LE(level.coin, markers.coin);
        EXPECT_LE(level.diamond, markers.diamond);
        EXPECT_LE(level.pond, markers.pond);
        EXPECT_LE(level.door, markers.door);
        EXPECT_LE(level.speed, markers.speed);
        const int density = level.coin + level.diamond + level.pond + level.door + level.speed;
        EXPECT_GE(density, lastDensity[level.mapId]) << "a map's levels never get sparser";
        lastDensity[level.mapId] = density;
    }
    EXPECT_EQ(lastDensity.size(), 3u) << "every map is played";

    std::ifstream startup(std::string(LANTERN_CONTENT_DIR) + "/scenes/Startup.json");
    const nlohmann::json scene = nlohmann::json::parse(startup);
    int totalLevel = -1;
    for (const auto& root : scene["objects"]) {
        for (const auto& child : root.value("children", nlohmann::json::array())) {
            for (const auto& component : child.value("components", nlohmann::json::array())) {
                if (component["type"] == "DynamicDataController") {
                    totalLevel = component["totalLevel"].get<int>();
                }
            }
        }
    }
    EXPECT_EQ(totalLevel, static_cast<int>(levels->datas.size())) << "totalLevel counts the records";
}

} // namespace
} // namespace lantern
