#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "interface/Button.h"
#include "interface/Canvas.h"
#include "interface/FloatingJoystick.h"
#include "interface/Image.h"
#include "interface/Picture.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern::testing {
namespace {

// Also the content root of the template test, so paths inside templates, such as
// pictures/panel.json, are relative to this folder.
const std::string FIXTURES = std::string(LANTERN_TEST_DIR) + "/fixtures";

TEST(PictureTest, SizeComesFromThePngHeaderAndBordersFromADescription) {
    struct Case {
        std::string file;
        int width;
        int height;
        bool bordered;
        std::string error;
    };
    // An empty error means the picture must load. Otherwise the text is a part of the message
    // expected along with a null picture, and the sizes are not looked at. A file of plain text
    // and a PNG cut short get the same message.
    std::vector<Case> cases = {
        {"dot.png", 3, 2, false, ""},
        {"panel.json", 16, 20, true, ""},
        {"missing.png", 0, 0, false, "cannot be read"},
        {"text.png", 0, 0, false, "is not a PNG file"},
        {"truncated.png", 0, 0, false, "is not a PNG file"},
        {"too-wide-border.json", 0, 0, false, "border must be"},
        {"outside.json", 0, 0, false, "must be a path inside its folder"},
    };
    for (const Case& item : cases) {
        std::string error;
        std::shared_ptr<Picture> picture = LoadPicture(FIXTURES + "/pictures/" + item.file, error);
        if (!item.error.empty()) {
            EXPECT_EQ(picture, nullptr) << item.file;
            EXPECT_NE(error.find(item.error), std::string::npos) << item.file << ": " << error;
            // There is no picture to look into after an expected failure.
            continue;
        }
        ASSERT_NE(picture, nullptr) << item.file << ": " << error;
        EXPECT_EQ(picture->width, item.width) << item.file;
        EXPECT_EQ(picture->height, item.height) << item.file;
        EXPECT_EQ(picture->border.has_value(), item.bordered) << item.file;
        EXPECT_NE(picture->file.find(".png"), std::string::npos)
            << "the pixels are in the PNG: " << item.file;
    }
    std::string error;
    std::shared_ptr<Picture> panel = LoadPicture(FIXTURES + "/pictures/panel.json", error);
    // The four sides have different values, so two sides read in the wrong order would show.
    EXPECT_EQ(panel->border->left, 4);
    EXPECT_EQ(panel->border->bottom, 5);
    EXPECT_EQ(panel->border->right, 6);
    EXPECT_EQ(panel->border->top, 7);
}

TEST(UiContentTest, ScreenTemplatesSetEveryInterfaceFieldByName) {
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ContentLibrary* content = InstallContent(engine, ContentDef{.root = FIXTURES});
    InstallUi(engine);
    // The screen size has to be set before the layout is read: the pause button hangs from the
    // top-right corner, so its rectangle follows from these numbers.
    engine.GetSystem<Input>()->Scripted()->SetScreenSize({1000, 2000});
    engine.Tick(0.02f);

    TemplateRef stored = content->Template("UI/Stick");
    ASSERT_TRUE(stored.IsValid()) << log.ErrorsJoined();
    WorldObject* stick = engine.Spawn(stored);
    ASSERT_NE(stick, nullptr);
    // Spawn can hand back an object and still have logged errors, so the count is checked
    // separately.
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();

    auto* canvas = stick->GetComponent<Canvas>();
    EXPECT_EQ(canvas->drawMode, CanvasDrawMode::Camera);
    EXPECT_EQ(canvas->scaling, CanvasScaling::FixedPixels);
    EXPECT_EQ(canvas->scaleFactor, 2);
    EXPECT_EQ(canvas->sortOrder, 3);

    WorldObject* area = stick->FindChild("Area");
    auto* image = area->GetComponent<Image>();
    EXPECT_EQ(image->fillMethod, FillMethod::Radial);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
    // An assertion rather than an expectation, because the next lines read through the pointer.
    ASSERT_NE(image->picture, nullptr);
    EXPECT_EQ(image->picture->path, "pictures/panel.json");
    EXPECT_EQ(image->picture->width, 16);
    EXPECT_TRUE(image->picture->border.has_value());
    EXPECT_FALSE(stick->FindChild("Area/Background")->GetComponent<Image>()->raycastTarget);

    auto* joystick = area->GetComponent<FloatingJoystick>();
    // A reference inside the template must lead to the spawned object's own child, or a drag would
    // move something other than this stick.
    EXPECT_EQ(joystick->background.Get(), stick->FindChild("Area/Background")->GetComponent<UiRect>())
        << "references point into the copy";
    EXPECT_EQ(joystick->handle.Get(), stick->FindChild("Area/Background/Handle")->GetComponent<UiRect>());
    EXPECT_EQ(joystick->handleRange, 0.5f);

    WorldObject* pause = stick->FindChild("Area/Pause");
    EXPECT_FALSE(pause->GetComponent<Button>()->interactable);
    auto* caption = stick->FindChild("Area/Pause/Caption")->GetComponent<TextLabel>();
    EXPECT_EQ(caption->text, "II");
    EXPECT_EQ(caption->fontSize, 20);
    EXPECT_EQ(caption->alignment, TextAlignment::TopLeft);
    EXPECT_FALSE(caption->raycastTarget);

    // The pause button's corner 10 units (20 px) in from the top-right, 80 units (160 px) wide.
    Rect pauseRect = pause->GetComponent<UiRect>()->ScreenRect();
    // 1000 - 20 - 160 = 820 and 2000 - 20 - 160 = 1820: the position is the lower left corner,
    // with y counted upwards, and the size is 80 units at scale 2.
    EXPECT_EQ(pauseRect, (Rect{{820, 1820}, {160, 160}}));
}

} // namespace
} // namespace lantern::testing
