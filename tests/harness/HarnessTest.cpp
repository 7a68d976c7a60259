#include "harness/Harness.h"
#include "support/CapturingLogSink.h"

#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "prefs/PreferenceStore.h"
#include "system/RecordingLinkOpener.h"
#include "system/SystemServices.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

constexpr Vec2 STICK_CENTRE{540, 300};

class HookProbe : public Component {
public:
    static void Describe(TypeBuilder<HookProbe>& type) {
        type.Name("HookProbe").Field("label", &HookProbe::label);
    }

    std::string label;
};

TEST(HarnessTest, PlaysTheDemoFrameByFrameOnItsFixedFrame) {
    CapturingLogSink log;
    Harness game({.firstScene = "Demo", .logSink = &log});
    ASSERT_TRUE(game.Start()) << log.ErrorsJoined();
    EXPECT_EQ(game.GetEngine().GetSystem<SceneLoader>()->CurrentSceneName(), "Demo");

    game.Step(30);
    game.StepSeconds(0.5f);
    EXPECT_EQ(game.FrameCount(), 60);
    EXPECT_NEAR(game.GetEngine().GetTime().UnscaledTime(), 1.0, 1e-4);

    EXPECT_TRUE(game.RunUntil([&] { return game.FrameCount() == 75; }, 100));
    EXPECT_EQ(game.FrameCount(), 75) << "stops on the frame the condition first holds";
    EXPECT_FALSE(game.RunUntil([] { return false; }, 10));
    EXPECT_EQ(game.FrameCount(), 85);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST(HarnessTest, ScriptedTouchesOnTheStickMoveThePlayer) {
    CapturingLogSink log;
    Harness game({.firstScene = "Demo", .logSink = &log});
    ASSERT_TRUE(game.Start());
    WorldObject* player = game.GetEngine().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    game.Step(10);
    Vec3 before = player->GetTransform().Position();

    game.Input().BeginTouch(0, STICK_CENTRE);
    game.Step(1);
    game.Input().MoveTouch(0, STICK_CENTRE + Vec2{0, 150});
    game.StepSeconds(1);
    game.Input().EndTouch(0);
    game.Step(1);

    Vec3 moved = player->GetTransform().Position() - before;
    EXPECT_GT(moved.z, 1.0f) << "pushing the stick up walks the player forward";
}

TEST(HarnessTest, InstallsTypesBeforeTheFirstSceneAndKeepsEveryDeviceInside) {
    CapturingLogSink log;
    int hookRuns = 0;
    Harness game({.contentDir = LANTERN_TEST_DIR "/fixtures",
                  .firstScene = "Probe",
                  .logSink = &log,
                  .beforeFirstScene = [&](Engine& engine) {
                      ++hookRuns;
                      EXPECT_EQ(engine.RootCount(), 0) << "no scene is loaded yet";
                      engine.Types().Register<HookProbe>();
                  }});
    ASSERT_TRUE(game.Start()) << log.ErrorsJoined();
    EXPECT_EQ(hookRuns, 1);
    Engine& engine = game.GetEngine();
    auto* probe = engine.FindFirst<HookProbe>();
    ASSERT_NE(probe, nullptr) << log.ErrorsJoined();
    EXPECT_EQ(probe->label, "from the scene");

    // A headless run never opens a browser, and its preferences end with it.
    EXPECT_TRUE(SystemOf(engine)->OpenLink("https://example.com/lantern"));
    EXPECT_EQ(game.Links().opened, std::vector<std::string>{"https://example.com/lantern"});
    EXPECT_FALSE(game.Preferences().IsPersistent());
}

TEST(HarnessTest, AMissingContentFolderOrSceneFailsToStartWithAnErrorLine) {
    for (HarnessDef def :
         {HarnessDef{.contentDir = "/nonexistent/lantern-content"},
          HarnessDef{.contentDir = LANTERN_TEST_DIR "/fixtures", .firstScene = "NoSuchScene"}}) {
        CapturingLogSink log;
        def.logSink = &log;
        Harness game(std::move(def));
        EXPECT_FALSE(game.Start());
        EXPECT_GE(log.CountErrors(), 1);
    }
}

} // namespace
} // namespace lantern
