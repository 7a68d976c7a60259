#include "DataTestWorld.h"

#include "prefs/PreferenceStore.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <string>
#include <vector>

namespace lantern {
namespace {

using Dynamic = DynamicDataController;

// A catalogue entry with every member, shown in the shop at its own position.
std::string SkinText(int id, bool isFirstOpen) {
    return R"({"Id": )" + std::to_string(id) + R"(, "IsFirstOpen": )" + (isFirstOpen ? "true" : "false") +
           R"(, "ShopIcon": null, "SkinMat": null, "ShopPos": )" + std::to_string(id) +
           R"(, "SkinUnlockType": "Coin", "Price": 0})";
}

TEST_F(DataTest, AFirstRunStartsFromDefaultsAndBuildsBothRecordsFromTheCatalogue) {
    NewRun();
    ASSERT_TRUE(world->Load("Startup"));
    world->Frame();
    DynamicDataController& progress = Progress();
    auto* loading = dynamic_cast<LevelProbeScreen*>(CanvasManager::Ins->LoadedUI.at(UiConfig::Loading).Get());
    ASSERT_NE(loading, nullptr) << "start-up opens the loading screen";
    EXPECT_EQ(loading->inits, 1);
    EXPECT_EQ(loading->levelAtInit, 0) << "the saved values are read before the screen opens";
    EXPECT_FALSE(progress.IsLoadData) << "the catalogue arrives at a later frame";

    StartUp();
    EXPECT_EQ(progress.NumCoin(), 0);
    EXPECT_EQ(progress.CurSeekerSkin(), 0);
    EXPECT_EQ(progress.CurHiderSkin(), 0);
    EXPECT_EQ(progress.CurLevel(), 0);
    EXPECT_TRUE(progress.IsVibrateOn());
    EXPECT_EQ(progress.SeekerSkinData.Data, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(progress.SeekerSkinData.NumVideoWatch, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), R"({"Data":[1,0,0],"NumVideoWatch":[0,0,0]})");
    EXPECT_EQ(Stored(Dynamic::HiderSkinPrefString), R"({"Data":[1,1],"NumVideoWatch":[0,0]})");
    for (const std::string* key :
         {&Dynamic::CoinPrefString, &Dynamic::SkinSeekerPrefString, &Dynamic::SkinHiderPrefString,
          &Dynamic::LevelPrefString, &Dynamic::VibratePrefString}) {
        EXPECT_FALSE(Store().HasKey(*key)) << *key << ": reading a default writes nothing";
    }
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(DataTest, TheFirstRunIgnoresWhateverTheDesignerLeftInTheRecords) {
    NewRun();
    auto dormant = world->World().CreateDormantObject("Progress");
    auto* progress = dormant->AddComponent<DynamicDataController>();
    progress->SeekerSkinData.Data = {1, 1, 1, 1};
    progress->SeekerSkinData.NumVideoWatch = {5, 5, 5, 5};
    world->World().Adopt(std::move(dormant));
    world->World().CreateObject("Catalogue")->AddComponent<StaticDataController>();
    world->Frame(3);
    ASSERT_TRUE(progress->IsLoadData);
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), R"({"Data":[1,0,0],"NumVideoWatch":[0,0,0]})");
}

struct StoredScalarCase {
    const char* name;
    const std::string* key;
    int stored;
    // What the property reads after start-up.
    int reads;
};

TEST_F(DataTest, StoredValuesReadBackAndOnesOutsideTheContentReadAsZero) {
    const StoredScalarCase cases[] = {
        {"coins", &Dynamic::CoinPrefString, 1234, 1234},
        {"negative coins are kept", &Dynamic::CoinPrefString, -5, -5},
        {"a seeker skin the catalogue has", &Dynamic::SkinSeekerPrefString, 2, 2},
        {"a seeker skin the catalogue lost", &Dynamic::SkinSeekerPrefString, 3, 0},
        {"a hider skin below 0", &Dynamic::SkinHiderPrefString, -1, 0},
        {"the last usable level", &Dynamic::LevelPrefString, 2, 2},
        {"a level past a shrunk list", &Dynamic::LevelPrefString, 3, 0},
        {"a level below 0", &Dynamic::LevelPrefString, -2, 0},
        {"vibration stored as 2 is off", &Dynamic::VibratePrefString, 2, 0},
        {"vibration stored as 0 is off", &Dynamic::VibratePrefString, 0, 0},
    };
    for (const StoredScalarCase& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetStore();
        NewRun();
        Store().SetInt(*c.key, c.stored);
        DynamicDataController& progress = StartUp();
        const int reads = *c.key == Dynamic::CoinPrefString         ? progress.NumCoin()
                          : *c.key == Dynamic::SkinSeekerPrefString ? progress.CurSeekerSkin()
                          : *c.key == Dynamic::SkinHiderPrefString  ? progress.CurHiderSkin()
                          : *c.key == Dynamic::LevelPrefString      ? progress.CurLevel()
                                                                    : (progress.IsVibrateOn() ? 1 : 0);
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(Store().GetInt(*c.key, 99), c.stored) << "reading leaves the stored value alone";
    }
}

TEST_F(DataTest, EveryWriteIsStoredAndNotifiedEvenWhenTheValueIsUnchanged) {
    DynamicDataController& progress = StartUp();
    std::vector<std::string> heard;
    Subscription coin = progress.OnNumCoinChange.Subscribe(
        [&](int32_t value) { heard.push_back("coin " + std::to_string(value)); });
    Subscription coinAgain =
        progress.OnNumCoinChange.Subscribe([&](int32_t value) { heard.push_back("coin again"); });
    Subscription seeker = progress.OnSeekerSkinChange.Subscribe(
        [&](int32_t value) { heard.push_back("seeker " + std::to_string(value)); });
    Subscription hider = progress.OnHiderSkinChange.Subscribe(
        [&](int32_t value) { heard.push_back("hider " + std::to_string(value)); });

    progress.SetNumCoin(0);
    progress.SetCurSeekerSkin(2);
    progress.SetCurHiderSkin(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"coin 0", "coin again", "seeker 2", "hider 1"}));
    EXPECT_EQ(Store().GetInt(Dynamic::CoinPrefString, -1), 0);
    EXPECT_EQ(Store().GetInt(Dynamic::SkinSeekerPrefString, -1), 2);
    EXPECT_EQ(Store().GetInt(Dynamic::SkinHiderPrefString, -1), 1);

    EXPECT_FALSE(progress.TurnOnOffVibrate());
    EXPECT_EQ(Store().GetInt(Dynamic::VibratePrefString, -1), 0);
    EXPECT_TRUE(progress.TurnOnOffVibrate());
    EXPECT_EQ(Store().GetInt(Dynamic::VibratePrefString, -1), 1);
}

TEST_F(DataTest, TheLevelWrapsToZeroAtTheNumberOfUsableLevels) {
    DynamicDataController& progress = StartUp();
    struct Case {
        int totalLevel;
        int written;
        int stored;
    };
    // The fixture's list holds three records.
    for (const Case& c :
         {Case{3, 2, 2}, Case{3, 3, 0}, Case{3, -1, 0}, Case{2, 2, 0}, Case{5, 3, 0}, Case{5, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.totalLevel) + " levels, " + std::to_string(c.written) + " written");
        progress.totalLevel = c.totalLevel;
        progress.SetCurLevel(c.written);
        EXPECT_EQ(Store().GetInt(Dynamic::LevelPrefString, -9), c.stored);
        EXPECT_EQ(progress.CurLevel(), c.stored);
        ASSERT_NE(progress.CurrentLevelData(), nullptr);
    }
    progress.SetCurLevel(1);
    EXPECT_EQ(progress.CurrentLevelData()->coin, 9);
}

TEST_F(DataTest, VideosAndUnlocksAreStoredAtOnceAndNeverUnlockByThemselves) {
    DynamicDataController& progress = StartUp();
    for (int video = 0; video < 3; ++video) {
        progress.OnSkinVideoWatch(SkinType::Seeker, 1);
    }
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), R"({"Data":[1,0,0],"NumVideoWatch":[0,3,0]})");
    progress.OnSkinUnlock(SkinType::Seeker, 2);
    progress.OnSkinUnlock(SkinType::Hider, 1);
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), R"({"Data":[1,0,1],"NumVideoWatch":[0,3,0]})");
    EXPECT_EQ(progress.CurSeekerSkin(), 0) << "unlocking does not choose the skin";

    const std::string before = Stored(Dynamic::SeekerSkinPrefString);
    progress.OnSkinUnlock(static_cast<SkinType>(2), 0);
    progress.OnSkinVideoWatch(static_cast<SkinType>(-1), 0);
    EXPECT_EQ(log.CountErrors(), 0) << "another role does nothing";
    progress.OnSkinUnlock(SkinType::Seeker, 3);
    progress.OnSkinVideoWatch(SkinType::Seeker, -1);
    EXPECT_EQ(log.CountErrors(), 2) << "ids outside the record are refused with an error line";
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), before);
}

struct RecordCase {
    const char* name;
    std::string stored;
    // The record after start-up, as stored.
    std::string after;
    bool errorLine;
};

TEST_F(DataTest, AStoredRecordIsExtendedToTheCatalogueOrRebuiltWhenItCannotBeUsed) {
    const std::string firstRun = R"({"Data":[1,0,0],"NumVideoWatch":[0,0,0]})";
    const RecordCase cases[] = {
        {"as long as the catalogue: untouched", R"({ "Data": [1, 1, 0], "NumVideoWatch": [0, 0, 4] })",
         R"({ "Data": [1, 1, 0], "NumVideoWatch": [0, 0, 4] })", false},
        {"the catalogue grew", R"({"Data":[0,1],"NumVideoWatch":[0,2]})",
         R"({"Data":[0,1,0],"NumVideoWatch":[0,2,0]})", false},
        {"empty lists", R"({"Data":[],"NumVideoWatch":[]})", firstRun, false},
        {"the catalogue lost skins: kept longer", R"({"Data":[1,0,0,1],"NumVideoWatch":[0,0,0,7]})",
         R"({"Data":[1,0,0,1],"NumVideoWatch":[0,0,0,7]})", false},
        {"other members are ignored", R"({"Data":[1,1,1],"NumVideoWatch":[0,0,0],"Old":true})",
         R"({"Data":[1,1,1],"NumVideoWatch":[0,0,0],"Old":true})", false},
        {"not JSON", "{\"Data\":[1,0", firstRun, true},
        {"not an object", "[1,0,0]", firstRun, true},
        {"a list missing", R"({"Data":[1,1,1]})", firstRun, true},
        // A list shorter than the other keeps every entry it has; only the missing ones are filled.
        {"fewer video counts than skins", R"({"Data":[1,1,1],"NumVideoWatch":[0]})",
         R"({"Data":[1,1,1],"NumVideoWatch":[0,0,0]})", true},
        {"fewer unlocks than video counts", R"({"Data":[],"NumVideoWatch":[0,2]})",
         R"({"Data":[1,0,0],"NumVideoWatch":[0,2,0]})", true},
        {"video counts past the catalogue", R"({"Data":[0,1,1],"NumVideoWatch":[0,0,0,5]})",
         R"({"Data":[0,1,1,0],"NumVideoWatch":[0,0,0,5]})", true},
        {"an entry that is no whole number", R"({"Data":[1,"x",1],"NumVideoWatch":[0,0,0]})", firstRun, true},
        {"an entry beyond 32 bits", R"({"Data":[1,4294967296,1],"NumVideoWatch":[0,0,0]})", firstRun, true},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetStore();
        NewRun();
        Store().SetString(Dynamic::SeekerSkinPrefString, c.stored);
        DynamicDataController& progress = StartUp();
        EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), c.after);
        EXPECT_EQ(progress.SeekerSkinData.Data.size(), progress.SeekerSkinData.NumVideoWatch.size());
        EXPECT_GE(progress.SeekerSkinData.Data.size(), 3u);
        EXPECT_EQ(log.CountErrors(), c.errorLine ? 1 : 0) << log.ErrorsJoined();
        EXPECT_TRUE(log.Contains(c.stored)) << "the stored text goes to the log";
    }
}

TEST_F(DataTest, ASecondRunKeepsProgressAndExtendsTheRecordsWhenTheCatalogueGrows) {
    DynamicDataController& first = StartUp();
    first.SetNumCoin(450);
    first.SetCurHiderSkin(1);
    first.OnSkinUnlock(SkinType::Seeker, 2);
    first.OnSkinVideoWatch(SkinType::Seeker, 1);

    WriteCatalogue(R"({"SeekerSkin": [)" + SkinText(0, true) + "," + SkinText(1, false) + "," +
                   SkinText(2, false) + "," + SkinText(3, true) + "," + SkinText(4, false) +
                   R"(], "HiderSkin": [)" + SkinText(0, true) + "," + SkinText(1, true) + "]}");
    NewRun();
    DynamicDataController& second = StartUp();
    EXPECT_EQ(second.NumCoin(), 450);
    EXPECT_EQ(second.CurHiderSkin(), 1);
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), R"({"Data":[1,0,1,1,0],"NumVideoWatch":[0,1,0,0,0]})");
    EXPECT_EQ(Stored(Dynamic::HiderSkinPrefString), R"({"Data":[1,1],"NumVideoWatch":[0,0]})");
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(DataTest, WithoutACatalogueTheGameStartsWithNoSkinsAndSaysSoOnce) {
    std::filesystem::remove(scratch.path / "content" / "SkinDatabase.json");
    DynamicDataController& progress = StartUp();
    ASSERT_NE(StaticDataController::Catalogue(), nullptr);
    EXPECT_TRUE(StaticDataController::Catalogue()->SeekerSkin.empty());
    EXPECT_EQ(StaticDataController::Catalogue()->Find(SkinType::Hider, 0), nullptr);
    EXPECT_EQ(Stored(Dynamic::SeekerSkinPrefString), R"({"Data":[],"NumVideoWatch":[]})");
    EXPECT_EQ(progress.CurSeekerSkin(), 0);
    EXPECT_EQ(log.CountErrors(), 1) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("No skin catalogue 'SkinDatabase'"));
    EXPECT_EQ(CanvasManager::Ins->OpenedUI[0].size(), 1u) << "the loading screen still opens";
}

TEST_F(DataTest, SecondCopiesInALaterSceneDoNoStartUpWorkAndLeaveTheFirstInPlace) {
    DynamicDataController& progress = StartUp();
    StaticDataController* catalogue = StaticDataController::Ins.Get();
    progress.SetNumCoin(75);
    ASSERT_TRUE(world->Load("Again"));
    world->Frame(3);
    EXPECT_EQ(DynamicDataController::Ins.Get(), &progress);
    EXPECT_EQ(StaticDataController::Ins.Get(), catalogue);
    EXPECT_EQ(world->World().FindAll<DynamicDataController>(true).size(), 1u);
    EXPECT_EQ(world->World().FindAll<StaticDataController>(true).size(), 1u);
    EXPECT_EQ(CanvasManager::Ins->OpenedUI[0].size(), 1u) << "no second loading screen";
    EXPECT_EQ(progress.NumCoin(), 75);
}

} // namespace
} // namespace lantern
