#include "core/DebugLines.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(DebugLinesTest, LinesLastUntilTheNextFrameBegins) {
    Engine engine;
    DebugLines& lines = DebugLinesOf(engine);
    EXPECT_EQ(&DebugLinesOf(engine), &lines) << "added once";

    // Drawn during a frame (here by a component's frame step) and read after it.
    struct Drawer : Component {
        void OnFrame() override { DebugLinesOf(GetEngine()).DrawLine({0, 0, 0}, {0, 0, 5}, Color::Blue()); }
    };
    Ref<Drawer> drawer = engine.CreateObject("Drawer")->AddComponent<Drawer>();
    engine.Tick(0.02f);
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].to, (Vec3{0, 0, 5}));
    EXPECT_EQ(lines.Lines()[0].color, Color::Blue());

    drawer->SetEnabled(false);
    engine.Tick(0.02f);
    EXPECT_TRUE(lines.Lines().empty()) << "a line lasts one frame";
}

} // namespace
} // namespace lantern
