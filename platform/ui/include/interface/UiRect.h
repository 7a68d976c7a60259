#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "interface/Rect.h"

namespace lantern {

template <class T> class TypeBuilder;

// Where an element is on a screen of a given size.
struct RectPlacement {
    // [Units: px, origin bottom-left, y up]
    Rect screenRect;
    // [Units: px] where the pivot is.
    Vec2 pivotPoint;
    // [Units: px per unit] the canvas scale times this element's and its ancestors' scales.
    Vec2 scale{1, 1};
    // [Units: units] width and height in the element's own units.
    Vec2 size;
    // [Units: px] the screen point of the element's own (0, 0) corner: the lower-left one,
    // unless a negative scale mirrors the element.
    Vec2 origin;
};

// The rectangle of an interface element, relative to its parent's rectangle. The anchors are
// fractions of the parent's rectangle (0,0 its lower-left, 1,1 its upper-right); the
// element's edges sit at its anchors plus its offsets, in the parent's units. The element's
// own scale is its object's local scale (x, y), about its pivot. The object's position and
// rotation are not used for the placement.
//
// An object without a UiRect between an element and its canvas passes its parent's
// rectangle on unchanged; an element outside any canvas is placed on the screen at one pixel
// per unit.
class UiRect final : public Component {
public:
    static void Describe(TypeBuilder<UiRect>& type);
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // [Limit: 0 to 1 on both axes, as a fraction of the element's size]
    Vec2 pivot{0.5f, 0.5f};
    // [Units: parent units] the pivot's offset from the point of the anchor rectangle at
    // the pivot's fractions.
    Vec2 anchoredPosition;
    // [Units: parent units] the element's size minus the anchor rectangle's size.
    Vec2 sizeDelta{100, 100};

    // [Units: parent units] offset of the lower-left corner from the lower-left anchor.
    Vec2 OffsetMin() const;
    // [Units: parent units] offset of the upper-right corner from the upper-right anchor.
    Vec2 OffsetMax() const;
    // Moves the lower-left corner only; the upper-right one stays.
    void SetOffsetMin(Vec2 offset);
    // Moves the upper-right corner only; the lower-left one stays.
    void SetOffsetMax(Vec2 offset);
    // Scale 1, anchors (0,0)-(1,1), offsets 0: the element covers its parent exactly.
    void SetStretchAll();

    // At the screen size of the current frame.
    RectPlacement Placement() const;
    // [Units: px] for a screen of this size.
    RectPlacement Placement(Vec2 screenSize) const;
    // [Units: px, origin bottom-left, y up] at the screen size of the current frame.
    Rect ScreenRect() const { return Placement().screenRect; }
    Rect ScreenRect(Vec2 screenSize) const { return Placement(screenSize).screenRect; }

    // [Units: px] sets the anchored position so that the pivot lands on this screen point.
    void MovePivotTo(Vec2 screenPoint);

    // This element placed in a parent placed at `parent`.
    RectPlacement PlaceIn(const RectPlacement& parent) const;
};

// [Units: px] the screen size of the current frame, from the engine's input; 0 without one.
Vec2 CurrentScreenSize(const Engine& engine);

// The point of the screen, in the rectangle's own units relative to its pivot. `camera` is the
// object of the camera that draws the rectangle's canvas, or nullptr for a screen overlay;
// a camera canvas fills its camera's view, so both convert the same way. False (and
// `localPoint` untouched) when the rectangle's scale is zero on an axis.
bool ScreenPointToLocalPointInRectangle(const UiRect& rect, Vec2 screenPoint, const WorldObject* camera,
                                        Vec2& localPoint);

} // namespace lantern
