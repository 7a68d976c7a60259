#include "lantern/GameApp.h"
#include "support/CapturingLogSink.h"

#include "core/DebugLines.h"
#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "nav/NavAgent.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lantern {
namespace {

namespace fs = std::filesystem;

// The demo level, played headless: everything in it loads and moves.
class DemoLevelTest : public ::testing::Test {
protected:
    DemoLevelTest() {
        options.headless = true;
        options.demo = true;
        options.frames = 0;
        options.contentDir = LANTERN_CONTENT_DIR;
        // The process id in the name keeps test processes running side by side from sharing a
        // store.
        options.storePath =
            (fs::temp_directory_path() / ("lantern-demo-" + std::to_string(::getpid()) + ".db")).string();
    }
    ~DemoLevelTest() override { fs::remove(options.storePath); }

    CapturingLogSink log;
    LaunchOptions options;
};

TEST_F(DemoLevelTest, LoadsCleanlyAndItsCharactersWalkAndItsConeCastsNineRays) {
    GameApp app(options, &log);
    ASSERT_EQ(app.Run(), 0);
    Engine& engine = *app.GetEngine();
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();

    std::vector<NavAgent*> agents = engine.FindAll<NavAgent>();
    ASSERT_EQ(agents.size(), 5u);
    std::vector<Vec3> start;
    for (NavAgent* agent : agents) {
        start.push_back(agent->GetTransform().Position());
    }
    WorldObject* coin = engine.FindByName("Coin");
    ASSERT_NE(coin, nullptr);
    Quat coinStart = coin->GetTransform().Rotation();

    FrameRunner(engine, GameApp::HEADLESS_FRAME).Frames(180);
    int moved = 0;
    for (size_t i = 0; i < agents.size(); ++i) {
        moved += Distance(start[i], agents[i]->GetTransform().Position()) > 0.5f ? 1 : 0;
    }
    EXPECT_GE(moved, 4) << "the wanderers walk";
    EXPECT_GT(AngleBetween(coinStart, coin->GetTransform().Rotation()), 1.0f) << "the coin spins";
    EXPECT_EQ(DebugLinesOf(engine).Lines().size(), 9u) << "a fan of 2 * 5 - 1 rays";
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern
