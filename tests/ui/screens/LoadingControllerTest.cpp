#include "support/CapturingLogSink.h"
#include "support/TestWorld.h"

#include "content/SceneLoader.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "interface/Image.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/LoadingController.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern {
namespace {

// The start-up scene from the repository's content, with the saved level set before it loads.
class LoadingWorld {
public:
    explicit LoadingWorld(int curLevel) {
        world.Store().SetInt(DynamicDataController::LevelPrefString, curLevel);
        EXPECT_TRUE(world.Load("Startup"));
    }

    LoadingController* Loading() {
        return dynamic_cast<LoadingController*>(CanvasManager::Ins->LoadedUI[UiConfig::Loading].Get());
    }
    bool IsShown(const std::string& name) { return CanvasManager::Ins->ShownUI(name) != nullptr; }
    float Fill() { return Loading()->LoadingBarFill->fillAmount; }

    CapturingLogSink log;
    TestWorld world{{.contentRoot = LANTERN_CONTENT_DIR}, log};
};

TEST(LoadingControllerTest, FillsHalfInASecondThenFollowsTheLoadAndOpensHome) {
    LoadingWorld game(0);
    game.world.Frame();
    ASSERT_NE(game.Loading(), nullptr);
    ASSERT_TRUE(game.Loading()->LoadingBarFill);
    EXPECT_TRUE(game.IsShown(UiConfig::Loading));
    EXPECT_FLOAT_EQ(game.Fill(), 0);

    game.world.Frame(30);
    EXPECT_GT(game.Fill(), 0.25f) << "the fixed half eases out, so it is past its middle at half time";
    EXPECT_LT(game.Fill(), 0.5f);
    game.world.Frame(30);
    EXPECT_FLOAT_EQ(game.Fill(), 0.5f);
    EXPECT_EQ(game.world.scenes->CurrentSceneName(), "Startup") << "the load starts once the half is full";

    float last = game.Fill();
    // The second half follows the load as its objects are made, 0.5 + 0.5 x its progress.
    bool partway = false;
    int frames = 0;
    while (game.IsShown(UiConfig::Loading) && frames++ < 600) {
        EXPECT_GE(game.Fill(), last);
        EXPECT_LE(game.Fill(), 1.0f);
        last = game.Fill();
        partway = partway || (last > 0.5f && last < 1.0f);
        game.world.Frame();
    }
    EXPECT_TRUE(partway) << "the bar moved with the load";
    EXPECT_FALSE(game.IsShown(UiConfig::Loading));
    EXPECT_TRUE(game.IsShown(UiConfig::Home));
    EXPECT_EQ(game.world.scenes->CurrentSceneName(), "Level 1");
    game.world.Frame(2);
    int homeRecords = 0;
    for (const Ref<BaseUIMenu>& screen : CanvasManager::Ins->OpenedUI[static_cast<int>(UILayer::Menu)]) {
        homeRecords += screen && screen->UIID == UiConfig::Home ? 1 : 0;
    }
    EXPECT_EQ(homeRecords, 2) << "opened by the loading screen and again by the level's match";
    EXPECT_EQ(game.log.CountErrors(), 0) << game.log.ErrorsJoined();
}

TEST(LoadingControllerTest, LoadsTheSceneOfTheSavedLevelsMap) {
    // Level records hold maps 1, 2, 3, 1, ...: the scene follows the record's map, not its index.
    const struct {
        int curLevel;
        const char* scene;
    } cases[] = {{0, "Level 1"}, {2, "Level 3"}, {3, "Level 1"}, {4, "Level 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curLevel);
        LoadingWorld game(c.curLevel);
        for (int frame = 0; frame < 600 && !game.IsShown(UiConfig::Home); ++frame) {
            game.world.Frame();
        }
        EXPECT_EQ(game.world.scenes->CurrentSceneName(), c.scene);
        EXPECT_FALSE(game.IsShown(UiConfig::Loading));
    }
}

TEST(LoadingControllerTest, AMissingSceneKeepsTheScreenUpAndNeverFinishes) {
    LoadingWorld game(0);
    game.world.Frame();
    // Only this load runs: the one start-up began ends with the screen's close.
    CanvasManager::Ins->CloseUI(UiConfig::Loading);
    game.Loading()->Object().SetActive(true);
    int finished = 0;
    game.Loading()->LoadScene("Level 99", [&finished] { ++finished; });
    game.world.Frame(240);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(game.IsShown(UiConfig::Loading)) << "no home screen over a level that is not there";
    EXPECT_TRUE(game.log.Contains("Loading: the scene 'Level 99' could not be loaded"));
}

} // namespace
} // namespace lantern
