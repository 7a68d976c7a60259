#include "level/LevelGenerator.h"

#include "LevelWorld.h"

#include "data/DynamicDataController.h"
#include "data/LevelDatas.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>

#include <set>

namespace lantern {
namespace {

using ::testing::ElementsAre;

class LevelGeneratorTest : public LevelWorld {
protected:
    CallJournal& journal = InstallJournal(engine);

    // Saved progress holding `levels` and one template per kind, each recording its creation
    // under its name, with the current level `current`.
    DynamicDataController& Progress(std::vector<LevelData> levels, int current) {
        std::unique_ptr<WorldObject> object = Dormant("Progress");
        auto* progress = object->AddComponent<DynamicDataController>();
        progress->totalLevel = static_cast<int32_t>(levels.size());
        progress->LevelDatas = std::make_shared<LevelDatas>(LevelDatas{.datas = std::move(levels)});
        progress->PondPrefab = Item("Pond");
        progress->CoinPrefab = Item("Coin");
        progress->DoorPrefab = Item("Door");
        progress->BigCoinPrefab = Item("BigCoin");
        progress->SpeedPrefab = Item("Speed");
        Live(std::move(object));
        progress->SetCurLevel(current);
        return *progress;
    }

    TemplateRef Item(const std::string& name) {
        std::unique_ptr<WorldObject> item = Dormant(name);
        item->GetTransform().SetLocalScale({3, 3, 3});
        item->GetTransform().SetLocalEulerAngles({0, 45, 0});
        AddRecorder(*item, name);
        return Template(std::move(item));
    }

    // `count` markers in a row, each turned and scaled differently.
    std::vector<Ref<WorldObject>> Markers(const std::string& kind, int count) {
        std::vector<Ref<WorldObject>> markers;
        for (int i = 0; i < count; ++i) {
            WorldObject* marker = engine.CreateObject(kind + std::to_string(i));
            marker->GetTransform().SetPosition({static_cast<float>(markerCount), 0, static_cast<float>(i)});
            marker->GetTransform().SetLocalEulerAngles({0, 30.0f * i, 0});
            marker->GetTransform().SetLocalScale({2, 2, 2});
            markers.emplace_back(marker);
            ++markerCount;
        }
        return markers;
    }

    LevelGenerator& Generator(int coins, int bigCoins, int doors, int ponds, int speeds) {
        std::unique_ptr<WorldObject> object = Dormant("Generator");
        auto* generator = object->AddComponent<LevelGenerator>();
        generator->coinPositions = Markers("CoinSpot", coins);
        generator->bigCoinPositions = Markers("BigCoinSpot", bigCoins);
        generator->doorPositions = Markers("DoorSpot", doors);
        generator->pondPositions = Markers("PondSpot", ponds);
        generator->speedPosition = Markers("SpeedSpot", speeds);
        Live(std::move(object));
        return *generator;
    }

    // The markers of a list that carry an item, by index.
    static std::vector<int> Filled(const std::vector<Ref<WorldObject>>& markers) {
        std::vector<int> filled;
        for (size_t i = 0; i < markers.size(); ++i) {
            if (markers[i]->ChildCount() > 0) {
                filled.push_back(static_cast<int>(i));
            }
        }
        return filled;
    }

    std::vector<std::string> Created() {
        std::vector<std::string> created;
        for (const std::string& entry : journal.Take()) {
            if (entry.ends_with(".create")) {
                created.push_back(entry.substr(0, entry.size() - 7));
            }
        }
        return created;
    }

    int markerCount = 0;
};

TEST_F(LevelGeneratorTest, PlacesTheCurrentRecordsItemsOnTheirOwnMarkersKindByKind) {
    Progress({{.coin = 9}, {.mapId = 1, .coin = 3, .diamond = 1, .pond = 2, .door = 0, .speed = 1}}, 1);
    LevelGenerator& generator = Generator(5, 2, 3, 2, 1);
    journal.Take();
    Step();

    EXPECT_EQ(generator.Data().coin, 3) << "the record of the current level, not the first";
    EXPECT_EQ(Filled(generator.coinPositions).size(), 3u);
    EXPECT_EQ(Filled(generator.bigCoinPositions).size(), 1u);
    EXPECT_THAT(Filled(generator.pondPositions), ElementsAre(0, 1));
    EXPECT_TRUE(Filled(generator.doorPositions).empty());
    EXPECT_THAT(Filled(generator.speedPosition), ElementsAre(0));
    EXPECT_THAT(Created(), ElementsAre("Pond", "Pond", "Coin", "Coin", "Coin", "BigCoin", "Speed"))
        << "ponds, coins, doors, big coins, then speed pickups";

    // Each item is its marker's child and sits exactly on it, whatever the template's own placement.
    for (int index : Filled(generator.coinPositions)) {
        WorldObject& marker = *generator.coinPositions[index];
        ASSERT_EQ(marker.ChildCount(), 1);
        WorldObject& coin = *marker.Child(0);
        EXPECT_EQ(coin.Name(), "Coin");
        EXPECT_TRUE(NearlyEqual(coin.GetTransform().LocalPosition(), Vec3::Zero()));
        EXPECT_TRUE(NearlyEqual(coin.GetTransform().LocalScale(), Vec3::One()));
        EXPECT_TRUE(NearlyEqual(coin.GetTransform().Forward(), marker.GetTransform().Forward()));
        EXPECT_TRUE(NearlyEqual(coin.GetTransform().WorldScale(), {2, 2, 2}));
    }
    EXPECT_FALSE(sink.Contains("LevelGenerator")) << sink.ErrorsJoined();
}

TEST_F(LevelGeneratorTest, CountsFromNoneToMoreThanTheListHolds) {
    struct Case {
        const char* name;
        int num;
        int placed;
        bool complains;
    };
    const Case cases[] = {
        {"none", 0, 0, false},         {"a negative count", -2, 0, false},          {"some", 2, 2, false},
        {"every marker", 4, 4, false}, {"more than there are markers", 7, 4, true},
    };
    LevelGenerator& generator = Generator(0, 0, 0, 0, 0);
    TemplateRef coin = Item("Coin");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<Ref<WorldObject>> markers = Markers("Spot", 4);
        Random before = engine.GetRandom();
        sink.lines.clear();
        generator.RandomGenerate(markers, coin, each.num);
        EXPECT_EQ(Filled(markers).size(), static_cast<size_t>(each.placed));
        EXPECT_EQ(sink.CountErrors(), each.complains ? 1 : 0) << sink.ErrorsJoined();
        if (each.num <= 0) {
            EXPECT_EQ(engine.GetRandom().NextU32(), before.NextU32()) << "no random numbers drawn";
        }
        for (const Ref<WorldObject>& marker : markers) {
            EXPECT_LE(marker->ChildCount(), 1) << "a marker takes at most one item";
        }
    }
}

TEST_F(LevelGeneratorTest, WhichMarkersStayEmptyChangesFromMatchToMatchAndRepeatsWithTheSeed) {
    LevelGenerator& generator = Generator(0, 0, 0, 0, 0);
    TemplateRef coin = Item("Coin");
    auto draw = [&](uint32_t seed) {
        engine.GetRandom().SetSeed(seed);
        std::vector<Ref<WorldObject>> markers = Markers("Spot", 6);
        generator.RandomGenerate(markers, coin, 2);
        std::vector<int> filled = Filled(markers);
        return std::set<int>(filled.begin(), filled.end());
    };
    std::set<std::set<int>> arrangements;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        arrangements.insert(draw(seed));
    }
    EXPECT_GT(arrangements.size(), 1u);
    EXPECT_EQ(draw(3), draw(3));
}

TEST_F(LevelGeneratorTest, WithoutSavedProgressOrARecordNothingIsPlacedAndTheLogSaysWhy) {
    // A map opened on its own has no level to play; saved progress without a level list is a
    // fault of the start-up content.
    LevelGenerator& alone = Generator(3, 0, 0, 0, 0);
    Step();
    EXPECT_TRUE(Filled(alone.coinPositions).empty());
    EXPECT_TRUE(sink.Contains("no saved progress is loaded"));
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();

    Progress({}, 0).LevelDatas = nullptr;
    LevelGenerator& listless = Generator(3, 0, 0, 0, 0);
    Step();
    EXPECT_TRUE(Filled(listless.coinPositions).empty());
    EXPECT_TRUE(sink.Contains("saved progress has no level record for level 0")) << sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
