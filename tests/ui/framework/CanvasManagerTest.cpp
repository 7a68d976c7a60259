#include "ui/framework/CanvasManager.h"
#include "support/CapturingLogSink.h"
#include "support/TestWorld.h"
#include "ui/framework/UiConfig.h"

#include "interface/UiRect.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace lantern {
namespace {

// A screen that writes down its lifecycle and every Init, with the name it had at the time.
class RecordingScreen : public BaseUIMenu {
public:
    static void Describe(TypeBuilder<RecordingScreen>& type) {
        type.Name("RecordingScreen").Base<BaseUIMenu>().State(&RecordingScreen::events);
    }

    void Init(const std::optional<UIParams>& initParams) override {
        std::string entry = "init(" + UIID + ")";
        if (!initParams.has_value()) {
            entry += " null";
        } else {
            entry += " " + std::to_string(initParams->size());
            for (const std::any& param : *initParams) {
                if (const int* number = std::any_cast<int>(&param); number != nullptr) {
                    entry += " " + std::to_string(*number);
                }
            }
        }
        events.push_back(entry);
    }

    std::vector<std::string> events;

protected:
    void OnCreate() override { events.push_back("create"); }
    void OnStart() override { events.push_back("start"); }
};

// Its layer cannot come from content, whose reader refuses unknown layer names.
class OutOfRangeLayerScreen : public BaseUIMenu {
public:
    static void Describe(TypeBuilder<OutOfRangeLayerScreen>& type) {
        type.Name("OutOfRangeLayerScreen").Base<BaseUIMenu>();
    }
    OutOfRangeLayerScreen() { UILayer = static_cast<lantern::UILayer>(3); }
};

class CanvasManagerTest : public ::testing::Test {
protected:
    CanvasManagerTest() {
        Engine& engine = world.World();
        engine.Types().Register<RecordingScreen>();
        engine.Types().Register<OutOfRangeLayerScreen>();
        EXPECT_TRUE(world.Load("Screens"));
        manager = CanvasManager::Ins.Get();
    }

    RecordingScreen* Open(const std::string& name, std::optional<UIParams> params = UIParams{},
                          int index = 99) {
        return dynamic_cast<RecordingScreen*>(manager->OpenUI(name, params, index));
    }
    size_t Records(UILayer layer) const { return manager->OpenedUI[static_cast<int>(layer)].size(); }
    WorldObject* Container(const std::string& path) const { return manager->Object().FindChild(path); }

    CapturingLogSink log;
    TestWorld world{{.contentRoot = LANTERN_TEST_DIR "/fixtures"}, log};
    CanvasManager* manager = nullptr;
};

TEST_F(CanvasManagerTest, BuildsOneStretchedContainerPerLayerInDrawingOrder) {
    ASSERT_NE(manager, nullptr);
    WorldObject* ui = Container("UI");
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->ChildCount(), 3);
    const char* names[] = {"Menu", "Popup", "Top"};
    for (int layer = 0; layer < 3; ++layer) {
        WorldObject* container = ui->Child(layer);
        EXPECT_EQ(container->Name(), names[layer]);
        EXPECT_EQ(manager->UILayerParents[layer].Get(), container);
        const UiRect* rect = container->GetComponent<UiRect>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchorMin, (Vec2{0, 0}));
        EXPECT_EQ(rect->anchorMax, (Vec2{1, 1}));
        EXPECT_EQ(rect->OffsetMin(), (Vec2{0, 0}));
        EXPECT_EQ(rect->OffsetMax(), (Vec2{0, 0}));
    }
    EXPECT_EQ(manager->UIPath, "UI/");
    EXPECT_TRUE(manager->Object().IsKeptAlive());
}

TEST_F(CanvasManagerTest, FirstOpenCreatesBeforeInitAndStartsAfterItLaterOpensOnlyInit) {
    RecordingScreen* home = Open(UiConfig::Home, std::nullopt);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Object().Parent(), Container("UI/Menu"));
    EXPECT_EQ(home->UIID, "Home");
    world.Frame();
    home->Close();
    EXPECT_EQ(Open(UiConfig::Home, UIParams{7, 11}), home);
    EXPECT_TRUE(home->Object().ActiveInWorld());
    // The name is set only after the first Init, so that Init sees it empty.
    EXPECT_EQ(home->events,
              (std::vector<std::string>{"create", "init() null", "start", "init(Home) 2 7 11"}));
    EXPECT_EQ(manager->LoadedUI.size(), 1u);
}

TEST_F(CanvasManagerTest, OpeningTwiceRecordsTwiceAndEachCloseByNameRemovesOneRecord) {
    RecordingScreen* home = Open(UiConfig::Home);
    EXPECT_EQ(Open(UiConfig::Home), home);
    EXPECT_EQ(Records(UILayer::Menu), 2u);
    EXPECT_EQ(Container("UI/Menu")->ChildCount(), 1) << "one screen object";

    manager->CloseUI(UiConfig::Home);
    EXPECT_FALSE(home->Object().OwnActive());
    EXPECT_EQ(Records(UILayer::Menu), 1u);
    // Hidden but still recorded: found again by name, hidden again, one more record gone.
    manager->CloseUI(UiConfig::Home);
    EXPECT_EQ(Records(UILayer::Menu), 0u);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    manager->CloseUI(*home);
    EXPECT_TRUE(log.Contains("No Opened UI Name Home"));
}

TEST_F(CanvasManagerTest, ClosingAScreenThatWasNeverOpenedOnlyLogs) {
    Open(UiConfig::Setting);
    manager->CloseUI(UiConfig::Gameplay);
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_EQ(log.lines.back().text, "No Opened UI Name Gameplay");
    EXPECT_EQ(Records(UILayer::Popup), 1u);
    EXPECT_TRUE(manager->LoadedUI.at("Setting")->Object().ActiveInWorld());
}

TEST_F(CanvasManagerTest, ScreensGoToTheirLayerAndTheChildIndexOrdersThemWithinIt) {
    RecordingScreen* setting = Open(UiConfig::Setting);
    RecordingScreen* rate = Open(UiConfig::Rate, std::nullopt, 0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->Object().Parent(), Container("UI/Popup"));
    EXPECT_EQ(rate->Object().SiblingIndex(), 0) << "0 is behind every other screen of the layer";
    EXPECT_TRUE(log.Contains("OverrideIndex 0"));
    Open(UiConfig::Rate);
    EXPECT_EQ(rate->Object().SiblingIndex(), 1) << "99 is in front";
    Open(UiConfig::Setting, UIParams{}, 0);
    EXPECT_EQ(setting->Object().SiblingIndex(), 0);
    EXPECT_EQ(log.lines.back().text, "OverrideIndex") << "a cached screen logs without the number";
    EXPECT_EQ(Records(UILayer::Popup), 4u);
    EXPECT_EQ(Records(UILayer::Menu), 0u);
}

TEST_F(CanvasManagerTest, ANameWithoutAUsableTemplateIsLoggedAndLeavesNoTrace) {
    for (const char* name : {"Gameplay", "Plain", "Sideways"}) {
        SCOPED_TRACE(name);
        int errorsBefore = log.CountErrors();
        int containersBefore = Container("UI/Menu")->ChildCount() + Container("UI/Popup")->ChildCount() +
                               Container("UI/Top")->ChildCount();
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(manager->OpenUI(name, UIParams{}, 99), nullptr);
        }
        EXPECT_EQ(log.CountErrors(), errorsBefore + 2) << "reported on every attempt";
        EXPECT_EQ(Container("UI/Menu")->ChildCount() + Container("UI/Popup")->ChildCount() +
                      Container("UI/Top")->ChildCount(),
                  containersBefore);
    }
    EXPECT_TRUE(manager->LoadedUI.empty());
    for (const auto& records : manager->OpenedUI) {
        EXPECT_TRUE(records.empty());
    }
}

TEST_F(CanvasManagerTest, InitChangesTheTemplatePathAndOpensTheFirstScreen) {
    manager->Init("Home", UIParams{3}, "UI/");
    ASSERT_EQ(manager->LoadedUI.count("Home"), 1u);
    auto* home = dynamic_cast<RecordingScreen*>(manager->LoadedUI.at("Home").Get());
    EXPECT_EQ(home->events.back(), "init() 1 3");
    manager->Init("Home", std::nullopt, "Elsewhere/");
    EXPECT_EQ(manager->UIPath, "Elsewhere/");
    EXPECT_EQ(home->events.back(), "init(Home) null") << "a cached screen needs no template";
}

TEST_F(CanvasManagerTest, ALaterSceneWithItsOwnManagerKeepsTheFirstAndItsScreens) {
    RecordingScreen* home = Open(UiConfig::Home);
    world.Frame();
    ASSERT_TRUE(world.Load("Later"));
    world.Frame();
    EXPECT_EQ(CanvasManager::Ins.Get(), manager);
    EXPECT_EQ(world.World().FindAll<CanvasManager>(true).size(), 1u) << "the copy removed itself";
    EXPECT_NE(world.World().FindByName("Level"), nullptr);
    EXPECT_EQ(Open(UiConfig::Home), home);
}

TEST_F(CanvasManagerTest, AManagerThatDoesNotSurviveScenesRegistersItselfAnyway) {
    std::unique_ptr<WorldObject> dormant = world.World().CreateDormantObject("Other");
    dormant->AddComponent<CanvasManager>()->dontDestroyOnLoad = false;
    WorldObject* live = world.World().Adopt(std::move(dormant));
    EXPECT_EQ(CanvasManager::Ins.Get(), live->GetComponent<CanvasManager>());
    EXPECT_FALSE(live->IsKeptAlive());
}

} // namespace
} // namespace lantern
