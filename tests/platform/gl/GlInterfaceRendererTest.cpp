#include "gl/GlInterfaceRenderer.h"
#include "support/CapturingLogSink.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "gl/GlTextCache.h"
#include "interface/Canvas.h"
#include "interface/Image.h"
#include "interface/Picture.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace lantern::testing {
namespace {

// Both sides of the window. The sampled eighths fall on whole pixels: 3/8 of 160 is 60 and 5/8 is
// 100.
constexpr int SIZE = 160;

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
};

// [Units: px] the bounding box of the pixels that are not background black.
struct LitBox {
    // The box starts inside out, so the first lit pixel sets all four edges. With nothing lit it
    // stays that way and `count` is 0.
    int minX = SIZE;
    int minY = SIZE;
    int maxX = -1;
    int maxY = -1;
    int count = 0;

    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};

// Each channel is compared by itself, so errors in different channels do not add up. Pure red
// accepts r from 215 and g and b up to 40.
bool Looks(Rgba pixel, Color expected) {
    const int TOLERANCE = 40;
    return std::abs(pixel.r - static_cast<int>(expected.r * 255)) <= TOLERANCE &&
           std::abs(pixel.g - static_cast<int>(expected.g * 255)) <= TOLERANCE &&
           std::abs(pixel.b - static_cast<int>(expected.b * 255)) <= TOLERANCE;
}

std::string Describe(Rgba pixel) {
    return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b) +
           ")";
}

// [Units: px] how far lit pixels from `low` to `high` are from where an alignment puts them in
// the span `from` to `to`: at its start (-1), centred (0) or at its end (1).
int AlignmentError(int side, int low, int high, int from, int to) {
    // Negative when the pixels start before the span. The caller tests containment separately,
    // since a negative error passes an upper limit.
    if (side < 0) {
        return low - from;
    }
    // `to` is exclusive, so the last pixel of the span is `to - 1`. With `to` 140 and `high` 135
    // the error is 4.
    if (side > 0) {
        return to - 1 - high;
    }
    // Compares doubled centres to stay in whole numbers. Pixels 70 to 88 in the span 20 to 140
    // give |158 - 159| / 2, which is 0.
    return std::abs((low + high) - (from + to - 1)) / 2;
}

// A window, an engine with the interface and content installed, and one overlay canvas at one
// pixel per unit whose first element paints the whole screen black.
class GlInterfaceRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the window opens, because SDL chooses its video driver when video
        // starts. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window =
            Window::Open(WindowDef{.width = SIZE, .height = SIZE, .highDpi = false, .vsync = false}, error);
        if (window == nullptr) {
            // A skip in SetUp also keeps the test body from running, so no test meets a null
            // window or renderer.
            GTEST_SKIP() << "no window here: " << error;
        }
        InstallContent(engine, ContentDef{.root = LANTERN_CONTENT_DIR});
        InstallUi(engine);
        // Comes after the window, which supplies the GL context, and after InstallContent, whose
        // content it is given.
        renderer = std::make_unique<GlInterfaceRenderer>(ContentOf(engine), engine.GetLog());
        canvas = AddCanvas("Canvas", 0);
        // Made first so that later elements of this canvas cover it. It adds two triangles to the
        // count of each frame.
        Panel("Background", {0, 0}, {1, 1}, Color::Black());
    }

    Canvas* AddCanvas(const std::string& name, int sortOrder) {
        WorldObject* root = engine.CreateObject(name);
        auto* added = root->AddComponent<Canvas>();
        // With fixed pixels, `scaleFactor` alone decides how many pixels a unit takes, so font
        // sizes and borders can be checked in pixels.
        added->scaling = CanvasScaling::FixedPixels;
        added->sortOrder = sortOrder;
        root->AddComponent<UiRect>();
        return added;
    }

    // An element covering the fractions `low` to `high` of its parent (the canvas by default).
    UiRect* Element(const std::string& name, Vec2 low, Vec2 high, WorldObject* parent = nullptr) {
        // `canvas` must be set before the first call without a parent, which is why SetUp assigns
        // it before adding the background.
        WorldObject* object = engine.CreateObject(name, parent != nullptr ? parent : &canvas->Object());
        auto* rect = object->AddComponent<UiRect>();
        rect->anchorMin = low;
        rect->anchorMax = high;
        // No size is added to the span between the anchors, so the fractions alone give the
        // rectangle: 0.5 to 1 of 160 pixels is 80 pixels.
        rect->sizeDelta = {0, 0};
        return rect;
    }

    Image* Panel(const std::string& name, Vec2 low, Vec2 high, Color color, WorldObject* parent = nullptr) {
        auto* image = Element(name, low, high, parent)->Object().AddComponent<Image>();
        image->color = color;
        return image;
    }

    TextLabel* Label(const std::string& text, Vec2 low, Vec2 high, float fontSize, TextAlignment alignment) {
        auto* label = Element("Label", low, high)->Object().AddComponent<TextLabel>();
        label->text = text;
        label->fontSize = fontSize;
        label->alignment = alignment;
        // Pure green on black lets the tests tell the label's tint from untinted glyphs, which
        // would also raise red and blue.
        label->color = Color::Green();
        return label;
    }

    // A PNG written for the test, of `width` x `height` pixels coloured by `colour(x, yUp)`.
    std::shared_ptr<Picture> MakePicture(const std::string& name, int width, int height,
                                         const std::function<Color(int, int)>& colour) {
        PixelImage image{.width = width, .height = height};
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // Image rows run from the top down while `colour` takes y upward. In a picture 4
                // pixels high, row 0 asks for y = 3.
                Color c = colour(x, height - 1 - row);
                image.rgba.insert(image.rgba.end(),
                                  {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                                   static_cast<uint8_t>(c.b * 255), 255});
            }
        }
        // The name alone tells the files apart, so two pictures of one name would overwrite each
        // other.
        std::string file = ::testing::TempDir() + "/interface-" + name + ".png";
        std::string error;
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // After a failure the caller may therefore get null.
        EXPECT_TRUE(SavePng(image, file, error)) << error;
        std::shared_ptr<Picture> picture = LoadPicture(file, error);
        EXPECT_NE(picture, nullptr) << error;
        return picture;
    }

    void Render() {
        // Cleared so that a test rendering several times reads the counts of its last frame only.
        stats = {};
        renderer->Draw(engine, window->DrawableWidth(), window->DrawableHeight(), stats);
        pixels = window->ReadPixels();
    }

    // [Units: px, origin bottom-left, y up]
    Rgba At(int x, int y) const {
        // Flips y to find the stored row, then steps four bytes per pixel. At(0, 0) reads row 159,
        // byte offset 101760. Nothing checks the range, so x and y must lie inside the image.
        const uint8_t* pixel =
            &pixels.rgba[(static_cast<size_t>(pixels.height - 1 - y) * pixels.width + x) * 4];
        return {pixel[0], pixel[1], pixel[2]};
    }
    // [Limit: 0 to 1] the pixel at these fractions of the screen.
    Rgba AtFraction(Vec2 fraction) const {
        // Rounds down, so 0.375 gives pixel 60. A fraction of 1 would give 160, one past the last
        // pixel, so callers stay below 1.
        return At(static_cast<int>(fraction.x * pixels.width), static_cast<int>(fraction.y * pixels.height));
    }

    LitBox Lit() const {
        LitBox box;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                Rgba pixel = At(x, y);
                // The threshold ignores the faintest edges of smoothed glyphs: (0, 60, 0) counts
                // as dark and (0, 61, 0) as lit.
                if (pixel.r + pixel.g + pixel.b > 60) {
                    box.minX = std::min(box.minX, x);
                    box.minY = std::min(box.minY, y);
                    box.maxX = std::max(box.maxX, x);
                    box.maxY = std::max(box.maxY, y);
                    ++box.count;
                }
            }
        }
        return box;
    }

    // Declared before the engine, which keeps its address. Members are destroyed in reverse order,
    // so the sink outlives the engine.
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    // Declared before the renderer so that the renderer is destroyed while the window still
    // exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlInterfaceRenderer> renderer;
    Canvas* canvas = nullptr;
    GlFrameStats stats;
    PixelImage pixels;
};

TEST_F(GlInterfaceRendererTest, FullScreenImageColoursEveryPixelInOneDrawCall) {
    Panel("Red", {0, 0}, {1, 1}, Color::Red());

    Render();

    // Mismatches are counted and checked once, since a check per pixel could report 25600
    // failures.
    int notRed = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            notRed += Looks(At(x, y), Color::Red()) ? 0 : 1;
        }
    }
    EXPECT_EQ(notRed, 0);
    EXPECT_EQ(stats.drawCalls, 1) << "two plain rectangles share one draw call";
    // Two for the background and two for the red panel, which is submitted even though it hides
    // the background completely.
    EXPECT_EQ(stats.triangles, 4);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(GlInterfaceRendererTest, FillShowsOnlyItsPartOfThePicture) {
    const Color WHITE = Color::White();
    const Color BLACK = Color::Black();
    // Quadrants: green lower left, blue lower right, red upper left, white upper right.
    std::shared_ptr<Picture> quadrants = MakePicture("quadrants", 4, 4, [&](int x, int y) {
        // The picture is stretched to 40 screen pixels per picture pixel. The samples at 60 and
        // 100 lie at the centres of its second and third pixels, away from the blurred seams
        // between colours.
        return y < 2 ? (x < 2 ? Color::Green() : Color::Blue()) : (x < 2 ? Color::Red() : WHITE);
    });
    struct Case {
        const char* what;
        FillMethod method;
        float amount;
        // At the screen points (3/8, 3/8), (5/8, 3/8), (3/8, 5/8), (5/8, 5/8).
        Color lowerLeft, lowerRight, upperLeft, upperRight;
    };
    // A squeezed picture would fail the first case: with all of it in the left 80 pixels, x = 60
    // would show its right half, blue instead of green. The radial cases run clockwise, so a
    // quarter lights the upper right and three quarters leave only the upper left dark.
    const Case CASES[] = {
        {"horizontal half: the left half, cropped not squeezed", FillMethod::Horizontal, 0.5f, Color::Green(),
         BLACK, Color::Red(), BLACK},
        {"vertical half: the lower half", FillMethod::Vertical, 0.5f, Color::Green(), Color::Blue(), BLACK,
         BLACK},
        {"radial quarter: clockwise from the top", FillMethod::Radial, 0.25f, BLACK, BLACK, BLACK, WHITE},
        {"radial three quarters", FillMethod::Radial, 0.75f, Color::Green(), Color::Blue(), BLACK, WHITE},
        {"no fill method ignores the amount", FillMethod::None, 0.3f, Color::Green(), Color::Blue(),
         Color::Red(), WHITE},
        {"nothing at zero", FillMethod::Horizontal, 0, BLACK, BLACK, BLACK, BLACK},
    };
    // White leaves the picture's own colours unchanged, so the samples can be compared with them
    // directly.
    Image* image = Panel("Filled", {0, 0}, {1, 1}, WHITE);
    image->picture = quadrants;
    for (const Case& test : CASES) {
        image->fillMethod = test.method;
        image->fillAmount = test.amount;

        Render();

        EXPECT_TRUE(Looks(AtFraction({0.375f, 0.375f}), test.lowerLeft)) << test.what << ": lower left";
        EXPECT_TRUE(Looks(AtFraction({0.625f, 0.375f}), test.lowerRight)) << test.what << ": lower right";
        EXPECT_TRUE(Looks(AtFraction({0.375f, 0.625f}), test.upperLeft)) << test.what << ": upper left";
        EXPECT_TRUE(Looks(AtFraction({0.625f, 0.625f}), test.upperRight)) << test.what << ": upper right";
    }
}

TEST_F(GlInterfaceRendererTest, NinePartPictureKeepsItsBordersAtTheCanvasScale) {
    // 16 x 16: a red ring 4 pixels wide around blue.
    std::shared_ptr<Picture> framed = MakePicture("framed", 16, 16, [](int x, int y) {
        // The smallest distance to an edge decides: (3, 8) gives 3 and is red, (4, 8) gives 4 and
        // is blue.
        return std::min({x, y, 15 - x, 15 - y}) < 4 ? Color::Red() : Color::Blue();
    });
    framed->border = PictureBorder{4, 4, 4, 4};
    struct Case {
        float canvasScale;
        // [Units: px] a point inside the border and one inside the middle part, along the diagonal and
        // along the middle of the left edge.
        int inBorder;
        int inMiddle;
    };
    // Stretched without its nine parts the ring would be a quarter of the screen wide.
    const Case CASES[] = {{1, 1, 16}, {2, 6, 20}};
    Image* image = Panel("Framed", {0, 0}, {1, 1}, Color::White());
    image->picture = framed;
    for (const Case& test : CASES) {
        // The border is 4 pixels wide at scale 1 and 8 at scale 2. At scale 2 the sample at 6
        // would turn blue if the border did not grow. The samples at 16 and 20 would be red in a
        // plainly stretched picture, whose ring is 40 pixels wide.
        canvas->scaleFactor = test.canvasScale;

        Render();

        const std::string what = "at canvas scale " + std::to_string(test.canvasScale);
        const int middle = SIZE / 2;
        EXPECT_TRUE(Looks(At(test.inBorder, test.inBorder), Color::Red())) << what << ": corner";
        EXPECT_TRUE(Looks(At(test.inBorder, middle), Color::Red())) << what << ": edge";
        EXPECT_TRUE(Looks(At(test.inMiddle, test.inMiddle), Color::Blue()))
            << what << ": " << Describe(At(test.inMiddle, test.inMiddle));
        EXPECT_TRUE(Looks(At(test.inMiddle, middle), Color::Blue())) << what << ": middle";
        EXPECT_TRUE(Looks(At(middle, middle), Color::Blue())) << what << ": centre";
    }
}

TEST_F(GlInterfaceRendererTest, LaterSiblingsAndHigherCanvasesDrawOver) {
    // First in the hierarchy, but its sort order puts it over the fixture's canvas.
    Canvas* top = AddCanvas("Top", 1);
    top->Object().MoveToFirstSibling();
    Panel("Blue", {0, 0.5f}, {1, 1}, Color::Blue(), &top->Object());
    // Kept as a parent for the child below. The green panel covers the right half of red, from
    // pixel 80.
    WorldObject* red = &Panel("Red", {0, 0}, {1, 1}, Color::Red())->Object();
    Panel("Green", {0.5f, 0}, {1, 1}, Color::Green());
    // A child is drawn after its parent, even when the parent is an earlier sibling.
    Panel("Child", {0, 0}, {0.25f, 0.25f}, Color::White(), red);

    Render();

    // Pixel (60, 60) is left of green and outside the child's 40 pixel square, so only red can
    // show there.
    EXPECT_TRUE(Looks(AtFraction({0.375f, 0.375f}), Color::Red()));
    EXPECT_TRUE(Looks(AtFraction({0.75f, 0.375f}), Color::Green()));
    EXPECT_TRUE(Looks(AtFraction({0.25f, 0.75f}), Color::Blue()));
    EXPECT_TRUE(Looks(AtFraction({0.75f, 0.75f}), Color::Blue()));
    EXPECT_TRUE(Looks(AtFraction({0.125f, 0.125f}), Color::White()));
}

TEST_F(GlInterfaceRendererTest, HiddenElementsDrawNothing) {
    Panel("Inactive", {0, 0}, {1, 1}, Color::Red())->Object().SetActive(false);
    WorldObject* hiddenParent = &Element("HiddenParent", {0, 0}, {1, 1})->Object();
    // This panel is itself active; only its parent's state hides it.
    Panel("UnderInactive", {0, 0}, {1, 1}, Color::Red(), hiddenParent);
    hiddenParent->SetActive(false);
    Panel("Disabled", {0, 0}, {1, 1}, Color::Red())->SetEnabled(false);
    Panel("Transparent", {0, 0}, {1, 1}, Color{1, 0, 0, 0});
    // Both anchors are the same point, so the rectangle has no area.
    Panel("Empty", {0.5f, 0.5f}, {0.5f, 0.5f}, Color::Red());
    // Sort order 5 would put this canvas on top of the other, so its panel would show if it were
    // drawn.
    Canvas* off = AddCanvas("Off", 5);
    Panel("OnDisabledCanvas", {0, 0}, {1, 1}, Color::Red(), &off->Object());
    off->SetEnabled(false);

    Render();

    EXPECT_EQ(Lit().count, 0);
    // A fully transparent panel leaves the pixels black even when submitted. Only the triangle
    // count shows that it was left out.
    EXPECT_EQ(stats.triangles, 2) << "only the background";
}

TEST_F(GlInterfaceRendererTest, TextStaysInsideItsRectangleWhereItIsAligned) {
    // [Units: px] the label's rectangle.
    const int LEFT = 20;
    const int RIGHT = 140;
    const int BOTTOM = 40;
    const int TOP = 120;
    struct Case {
        TextAlignment alignment;
        // -1 at the low edge, 0 centred, 1 at the high edge.
        int across;
        int up;
    };
    const Case CASES[] = {
        {TextAlignment::TopLeft, -1, 1}, {TextAlignment::Center, 0, 0},  {TextAlignment::BottomRight, 1, -1},
        {TextAlignment::Right, 1, 0},    {TextAlignment::Bottom, 0, -1},
    };
    // The pixel edges become anchor fractions: 20 / 160 is 0.125 and 140 / 160 is 0.875. One label
    // serves all cases, so each frame must follow the changed alignment.
    TextLabel* label = Label("Hi", {LEFT / float(SIZE), BOTTOM / float(SIZE)},
                             {RIGHT / float(SIZE), TOP / float(SIZE)}, 24, TextAlignment::Center);
    for (const Case& test : CASES) {
        label->alignment = test.alignment;
        const std::string what = "alignment " + std::to_string(static_cast<int>(test.alignment));

        Render();

        LitBox box = Lit();
        // Fatal, because an empty box (minX 160, maxX -1) would pass the four containment checks
        // below.
        ASSERT_GT(box.count, 0) << what;
        EXPECT_GE(box.minX, LEFT) << what;
        EXPECT_LT(box.maxX, RIGHT) << what;
        EXPECT_GE(box.minY, BOTTOM) << what;
        EXPECT_LT(box.maxY, TOP) << what;
        // Glyphs sit inside their line's box, a few pixels from its edges.
        const int NEAR = 9;
        EXPECT_LE(AlignmentError(test.across, box.minX, box.maxX, LEFT, RIGHT), NEAR) << what << " across";
        EXPECT_LE(AlignmentError(test.up, box.minY, box.maxY, BOTTOM, TOP), NEAR) << what << " up";
    }
    // `pixels` still holds the last case, so the colour is checked on that frame alone.
    int greenest = 0;
    for (int y = BOTTOM; y < TOP; ++y) {
        for (int x = LEFT; x < RIGHT; ++x) {
            Rgba pixel = At(x, y);
            // Black pixels pass as 0 <= 0, so the check after the loop is needed to prove that
            // some glyph pixel is strongly green.
            EXPECT_LE(pixel.r + pixel.b, pixel.g)
                << "the label's colour tints its glyphs at " << x << ", " << y;
            greenest = std::max(greenest, pixel.g);
        }
    }
    EXPECT_GT(greenest, 200);
}

TEST_F(GlInterfaceRendererTest, LongTextWrapsWithinTheRectangleWidth) {
    const int LEFT = 40;
    const int RIGHT = 120;
    // The rectangle is 80 pixels wide, too narrow for all six words on one line at this size.
    Label("one two three four five six", {LEFT / float(SIZE), 0.1f}, {RIGHT / float(SIZE), 0.9f}, 16,
          TextAlignment::TopLeft);

    Render();

    LitBox box = Lit();
    EXPECT_GE(box.minX, LEFT);
    EXPECT_LT(box.maxX, RIGHT);
    EXPECT_GT(box.Height(), 3 * 16) << "at least three lines";
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(GlInterfaceRendererTest, TextIsUprightAndSizedByTheCanvasScale) {
    Label("T", {0, 0}, {1, 1}, 20, TextAlignment::Center);
    int heights[2] = {};
    // The same label is drawn at both scales, so the second frame must not reuse the size of the
    // first.
    for (int scale = 1; scale <= 2; ++scale) {
        canvas->scaleFactor = static_cast<float>(scale);

        Render();

        LitBox box = Lit();
        heights[scale - 1] = box.Height();
        // The bar of a T is its widest row, at its top.
        int widestRow = box.minY;
        int widest = 0;
        for (int y = box.minY; y <= box.maxY; ++y) {
            int lit = 0;
            for (int x = box.minX; x <= box.maxX; ++x) {
                lit += Looks(At(x, y), Color::Black()) ? 0 : 1;
            }
            // Rows are scanned upward and a tie keeps the lower one, so the result is the lowest
            // of the widest rows. In an upside-down T it would fall in the lower half.
            if (lit > widest) {
                widest = lit;
                widestRow = y;
            }
        }
        EXPECT_GT(widestRow, (box.minY + box.maxY) / 2) << "at canvas scale " << scale;
    }
    // Whole-pixel glyph edges allow a small difference: a height of 15 at scale 1 permits 28 to 32
    // at scale 2.
    EXPECT_NEAR(heights[1], 2 * heights[0], 2);
}

TEST_F(GlInterfaceRendererTest, LabelsDrawInTheFontTheyNameAndFallBackOnPathsOutsideTheContent) {
    TextLabel* label = Label("Hide and seek", {0, 0}, {1, 1}, 20, TextAlignment::Center);
    auto widthIn = [&](const std::string& font) {
        label->font = font;
        Render();
        return Lit().Width();
    };
    const int standard = widthIn("");
    EXPECT_GT(standard, 0);
    EXPECT_GT(std::abs(widthIn("fonts/Quicksand-Bold.ttf") - standard), 3) << "another font, other glyphs";
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();

    EXPECT_EQ(widthIn("../fonts/DejaVuSans.ttf"), standard);
    EXPECT_EQ(widthIn("../fonts/DejaVuSans.ttf"), standard);
    EXPECT_EQ(log.CountErrors(), 1) << "reported once: " << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("font '../fonts/DejaVuSans.ttf' is not a path inside the content folder"));
}

TEST_F(GlInterfaceRendererTest, UnreadablePictureIsReportedOnceAndNotDrawn) {
    // Built by hand, since LoadPicture would already fail on the absent file. The failure is thus
    // first met while drawing.
    auto missing = std::make_shared<Picture>(Picture{.width = 4,
                                                     .height = 4,
                                                     .path = "pictures/gone.png",
                                                     .file = ::testing::TempDir() + "/interface-gone.png"});
    Panel("Gone", {0, 0}, {1, 1}, Color::Red())->picture = missing;

    // The second frame shows that the failure is remembered: a new attempt to read the file would
    // log a second error.
    Render();
    Render();

    EXPECT_EQ(Lit().count, 0);
    EXPECT_EQ(log.CountErrors(), 1) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("pictures/gone.png"));
}

TEST_F(GlInterfaceRendererTest, TextCacheKeepsTextInUseAndForgetsTheRest) {
    // Separate from any cache of the renderer, so its size counts only the texts requested here.
    // The fixture's window provides the GL context.
    GlTextCache cache(engine.GetLog());
    const std::string font = std::string(LANTERN_CONTENT_DIR) + "/fonts/DejaVuSans.ttf";
    const GlTexture* zero = nullptr;
    // A countdown: a new text every frame, then one text held for a long time.
    for (int second = 9; second >= 0; --second) {
        const GlTexture* drawn = cache.Get(std::to_string(second), font, 20, 100, LineAlignment::Center);
        ASSERT_NE(drawn, nullptr);
        // Ends up holding the texture for "0", the last text of the countdown, which the next loop
        // keeps asking for.
        zero = drawn;
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 10);
    // Runs one frame more than the limit, so the nine other texts pass it unused while "0" is
    // requested each frame.
    for (int frame = 0; frame <= GlTextCache::EVICT_AFTER_FRAMES; ++frame) {
        EXPECT_EQ(cache.Get("0", font, 20, 100, LineAlignment::Center), zero) << "drawn once while in use";
        cache.EndFrame();
    }

    EXPECT_EQ(cache.Size(), 1);
    // Comes after the size check because this request adds an entry of its own.
    EXPECT_NE(cache.Get("0", font, 30, 100, LineAlignment::Center), zero)
        << "another size is another texture";
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern::testing
