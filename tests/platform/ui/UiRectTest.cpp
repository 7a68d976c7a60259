/*
 * Checks how a UiRect turns anchors, pivot, position, size and scales into pixels, and how that
 * mapping runs backwards. The tests build elements under the fixture's canvas with Element, change
 * their fields directly and read the result through ScreenRect or Placement, with y growing
 * upwards from the lower-left corner. Expected rectangles are a minimum corner and a size,
 * compared to within a thousandth of a pixel. Other tests cover the setters that rewrite position
 * and size, the draw order, and the conversion of a screen point into an element's own units.
 */
#include "UiScene.h"

#include <vector>

namespace lantern::testing {
namespace {

using UiRectTest = UiScene;

TEST_F(UiRectTest, PlacementFollowsAnchorsPivotAndCanvasScaleAtEveryScreenSize) {
    struct Case {
        std::string what;
        Vec2 screen;
        CanvasScaling scaling;
        float heightWeight;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    const Vec2 MID{0.5f, 0.5f};
    // In the FixedPixels rows one unit is one pixel. The first corner row puts the pivot at (1000
    // - 10, 2000 - 20) = (990, 1980), and a pivot of (1, 1) leaves the 100 x 50 box below and left
    // of it, from (890, 1930). Where the anchors differ, sizeDelta is added to the span between
    // them, so the bottom bar is 1000 - 40 = 960 wide.
    std::vector<Case> cases = {
        {"centred",
         {1000, 2000},
         CanvasScaling::FixedPixels,
         0,
         MID,
         MID,
         MID,
         {0, 0},
         {100, 100},
         {{450, 950}, {100, 100}}},
        {"centred, landscape",
         {2000, 1000},
         CanvasScaling::FixedPixels,
         0,
         MID,
         MID,
         MID,
         {0, 0},
         {100, 100},
         {{950, 450}, {100, 100}}},
        {"top-right corner",
         {1000, 2000},
         CanvasScaling::FixedPixels,
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {{890, 1930}, {100, 50}}},
        {"top-right corner, small screen",
         {500, 800},
         CanvasScaling::FixedPixels,
         0,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {{390, 730}, {100, 50}}},
        {"bottom bar stretched across",
         {1000, 2000},
         CanvasScaling::FixedPixels,
         0,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 60},
         {{20, 10}, {960, 60}}},
        {"fit to width",
         {2000, 2000},
         CanvasScaling::FitReference,
         0,
         MID,
         MID,
         MID,
         {50, 0},
         {100, 100},
         {{1000, 900}, {200, 200}}},
        {"fit to height",
         {2000, 2000},
         CanvasScaling::FitReference,
         1,
         MID,
         MID,
         MID,
         {50, 0},
         {100, 100},
         {{1000, 950}, {100, 100}}},
        {"halfway between twice as wide and half as high",
         {2000, 1000},
         CanvasScaling::FitReference,
         0.5f,
         MID,
         MID,
         MID,
         {50, 0},
         {100, 100},
         {{1000, 450}, {100, 100}}},
        {"halfway between four times as wide and as high",
         {4000, 2000},
         CanvasScaling::FitReference,
         0.5f,
         MID,
         MID,
         MID,
         {50, 0},
         {100, 100},
         {{2000, 900}, {200, 200}}},
        {"anchor box on a half-size screen",
         {500, 1000},
         CanvasScaling::FitReference,
         0,
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 0},
         {0, 0},
         {0, 0},
         {{125, 250}, {250, 500}}},
    };
    // FitReference scales by screen size over this size: weight 0 takes the width ratio, weight 1
    // the height ratio. In between, the ratios combine geometrically, so 2 and 0.5 at weight 0.5
    // give 1, not 1.25, and 4 and 1 give 2, not 2.5.
    canvas->referenceSize = {1000, 2000};
    // One element serves all the rows, so the loop must overwrite each field a row depends on; one
    // left out would carry over from the row before.
    UiRect* element = Element("Element", nullptr, MID, {}, {});
    for (const Case& item : cases) {
        canvas->scaling = item.scaling;
        canvas->heightWeight = item.heightWeight;
        element->anchorMin = item.anchorMin;
        element->anchorMax = item.anchorMax;
        element->pivot = item.pivot;
        element->anchoredPosition = item.position;
        element->sizeDelta = item.sizeDelta;
        ExpectRect(element->ScreenRect(item.screen), item.expected, item.what);
    }
}

TEST_F(UiRectTest, StretchAllFillsTheParentWhateverItWasBefore) {
    UiRect* parent = Element("Parent", nullptr, {0, 1}, {300, -400}, {500, 300});
    UiRect* child = Element("Child", &parent->Object(), {0.9f, 0.1f}, {12, -7}, {33, 44});
    child->pivot = {0.2f, 0.7f};
    child->GetTransform().SetLocalScale({3, 0.5f, 2});

    child->SetStretchAll();

    EXPECT_EQ(child->GetTransform().LocalScale(), Vec3::One());
    EXPECT_EQ(child->OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(child->OffsetMax(), (Vec2{0, 0}));
    // The parent hangs from the top edge and keeps its size, so its lower edge moves from 1450 to
    // 530 to -70 over these screens, and the child has to move with it.
    for (Vec2 screen : {Vec2{1000, 2000}, Vec2{2400, 1080}, Vec2{320, 480}}) {
        ExpectRect(child->ScreenRect(screen), parent->ScreenRect(screen), "stretched child");
    }
}

TEST_F(UiRectTest, CanvasAndAncestorScalesMultiplyAndPlainObjectsPassTheRectOn) {
    canvas->scaleFactor = 2;
    UiRect* parent = Element("Parent", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    WorldObject* plain = engine.CreateObject("Plain", &parent->Object());
    plain->GetTransform().SetLocalScale({5, 5, 5}); // not an element: neither its scale nor place counts
    UiRect* child = Element("Child", plain, {1, 1}, {-10, -10}, {20, 20});
    child->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Frame();

    // Parent: 100 units at 2 px per unit, scaled 2 about its centre (500, 1000).
    ExpectRect(parent->ScreenRect(), {{300, 800}, {400, 400}}, "parent");
    // Child: its pivot 90 units right of and above the parent's corner, at 4 px per unit; its
    // own 20 units at 2 px per unit.
    RectPlacement placement = child->Placement();
    ExpectNear(placement.pivotPoint, {660, 1160}, "child pivot");
    ExpectNear(placement.scale, {2, 2}, "child scale");
    ExpectRect(placement.screenRect, {{640, 1140}, {40, 40}}, "child");

    // The x scale is now -2 px per unit, which swaps the left and right edges around the centred
    // pivot. The rectangle must still report its smaller x as min and a positive width.
    child->GetTransform().SetLocalScale({-0.5f, 0.5f, 1});
    ExpectRect(child->ScreenRect(), {{640, 1140}, {40, 40}}, "a mirrored child covers the same pixels");
}

TEST_F(UiRectTest, OffsetSettersMoveOneCornerAndKeepTheOther) {
    UiRect* element = Element("Element", nullptr, {0, 0}, {100, 200}, {40, 80});
    element->pivot = {0.25f, 0.75f};
    Rect before = element->ScreenRect();

    // The pivot is off centre, so moving one corner changes both size and position: the size goes
    // from (40, 80) to (50, 100), and the position from (100, 200) to (92.5, 195), which holds the
    // upper-right corner at (130, 220).
    element->SetOffsetMin(element->OffsetMin() - Vec2{10, 20});
    ExpectRect(element->ScreenRect(), {before.min - Vec2{10, 20}, before.size + Vec2{10, 20}},
               "lower-left moved");

    Rect middle = element->ScreenRect();
    element->SetOffsetMax(element->OffsetMax() + Vec2{5, 6});
    ExpectRect(element->ScreenRect(), {middle.min, middle.size + Vec2{5, 6}}, "upper-right moved");
}

TEST_F(UiRectTest, DrawOrderIsHierarchyOrderWithActiveElementsOnly) {
    UiRect* a = Element("A", nullptr, {}, {}, {});
    UiRect* b = Element("B", nullptr, {}, {}, {});
    UiRect* b1 = Element("B1", &b->Object(), {}, {}, {});
    UiRect* c = Element("C", nullptr, {}, {}, {});
    auto names = [&] {
        std::string text;
        for (UiRect* rect : DrawOrder(*canvas)) {
            text += rect->Object().Name() + " ";
        }
        return text;
    };
    EXPECT_EQ(names(), "Canvas A B B1 C ");
    c->Object().MoveToFirstSibling();
    EXPECT_EQ(names(), "Canvas C A B B1 ");
    // B1 stays active itself but drops out with its parent.
    b->Object().SetActive(false);
    EXPECT_EQ(names(), "Canvas C A ");
    (void)a;
    (void)b1;
}

TEST_F(UiRectTest, ScreenPointsBecomePointsInTheRectanglesOwnUnitsAroundItsPivot) {
    canvas->scaleFactor = 2;
    UiRect* element = Element("Element", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    element->pivot = {0, 0};
    Frame();
    // The pivot, the lower-left corner, is at the centre of the screen.
    Vec2 local;
    // The point is (40, -20) pixels from the pivot at (500, 1000); at 2 pixels per unit that is
    // (20, -10).
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*element, {540, 980}, nullptr, local));
    ExpectNear(local, {20, -10}, "overlay");
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*element, {540, 980}, &canvas->Object(), local));
    ExpectNear(local, {20, -10}, "with a camera");

    // A zero x scale squeezes the element to no width, so no local x can be recovered. The call
    // must report that and leave the output alone, which the preset (7, 7) makes visible.
    element->GetTransform().SetLocalScale({0, 1, 1});
    local = {7, 7};
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*element, {540, 980}, nullptr, local));
    EXPECT_EQ(local, (Vec2{7, 7}));
}

TEST_F(UiRectTest, MovePivotToPutsThePivotOnTheScreenPointWhateverTheAnchors) {
    canvas->scaleFactor = 2;
    UiRect* parent = Element("Parent", nullptr, {0, 0}, {100, 100}, {200, 200});
    UiRect* element = Element("Element", &parent->Object(), {1, 0.2f}, {-30, 5}, {20, 20});
    element->pivot = {0.3f, 0.9f};
    element->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Frame();
    // The parent covers (0, 0) to (400, 400) in pixels, so the anchor lies at (400, 80), and the
    // position has to become (-277 / 2, 376 / 2) = (-138.5, 188). The element's own scale plays no
    // part, because it acts around the pivot.
    element->MovePivotTo({123, 456});
    ExpectNear(element->Placement().pivotPoint, {123, 456}, "pivot");
}

} // namespace
} // namespace lantern::testing
