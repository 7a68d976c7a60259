#include "interface/UiRect.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "interface/Canvas.h"

#include <algorithm>
#include <vector>

namespace lantern {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The whole screen at one pixel per unit: the parent of elements outside any canvas.
RectPlacement ScreenPlacement(Vec2 screenSize) {
    return RectPlacement{.screenRect = {{0, 0}, screenSize},
                         .pivotPoint = screenSize * 0.5f,
                         .scale = {1, 1},
                         .size = screenSize,
                         .origin = {0, 0}};
}

// The canvas fills the screen but measures it in its own units: 1920 by 1080 pixels at scale 2
// gives a size of 960 by 540.
RectPlacement CanvasPlacement(const Canvas& canvas, Vec2 screenSize) {
    float scale = canvas.ScaleFor(screenSize);
    RectPlacement placement = ScreenPlacement(screenSize);
    placement.scale = {scale, scale};
    placement.size = screenSize / scale;
    return placement;
}

// Down from the outermost canvas's object (or the screen, above the root) to `object`.
RectPlacement PlaceDown(const WorldObject* object, const WorldObject* outermostCanvas, Vec2 screenSize) {
    if (object == nullptr) {
        return ScreenPlacement(screenSize);
    }
    if (object == outermostCanvas) {
        return CanvasPlacement(*object->GetComponent<Canvas>(), screenSize);
    }
    RectPlacement above = PlaceDown(object->Parent(), outermostCanvas, screenSize);
    const UiRect* rect = object->GetComponent<UiRect>();
    return rect != nullptr ? rect->PlaceIn(above) : above;
}

// The placement of the object's rectangle, or of the rectangle it passes on to its children.
// Every element is placed every frame, so this walks the chain without building a list.
RectPlacement PlacementOf(const WorldObject* object, Vec2 screenSize) {
    const WorldObject* outermostCanvas = nullptr;
    for (const WorldObject* at = object; at != nullptr; at = at->Parent()) {
        if (at->GetComponent<Canvas>() != nullptr) {
            outermostCanvas = at;
        }
    }
    return PlaceDown(object, outermostCanvas, screenSize);
}

} // namespace

// The low corner's distance from the low anchor. On one axis, position 10, sizeDelta 100 and pivot
// 0.5 give -40 here and 60 from OffsetMax.
Vec2 UiRect::OffsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vec2 UiRect::OffsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vec2{1, 1} - pivot);
}

// Moves the low edge and leaves the high one in place. Going from -40 to -20 in that example
// shrinks sizeDelta to 80 and shifts the position to 20, so OffsetMax is still 60.
void UiRect::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - OffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + Mul(change, Vec2{1, 1} - pivot);
}

// The mirror case: weighting the shift by pivot keeps OffsetMin where it was while the high edge
// moves.
void UiRect::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - OffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + Mul(change, pivot);
}

void UiRect::SetStretchAll() {
    // PlaceIn multiplies by the object's own scale, so any scale but 1 would keep the rectangle
    // from matching its parent.
    GetTransform().SetLocalScale(Vec3::One());
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Both offsets zero means exactly these; set them directly so no rounding is left over.
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

RectPlacement UiRect::PlaceIn(const RectPlacement& parent) const {
    Vec2 anchorLow = Mul(anchorMin, parent.size);
    Vec2 anchorHigh = Mul(anchorMax, parent.size);
    // sizeDelta is added to the span between the anchors: anchors 0 and 1 in a parent 200 wide
    // with sizeDelta -20 give 180.
    Vec2 size = anchorHigh - anchorLow + sizeDelta;
    Vec2 pivotInParent = anchorLow + Mul(anchorHigh - anchorLow, pivot) + anchoredPosition;
    Vec3 ownScale = GetTransform().LocalScale();
    Vec2 scale = Mul(parent.scale, Vec2{ownScale.x, ownScale.y});

    RectPlacement placement;
    placement.pivotPoint = parent.origin + Mul(pivotInParent, parent.scale);
    placement.scale = scale;
    placement.size = size;
    // The object's own scale works around the pivot, so changing it moves the corners but not
    // pivotPoint.
    placement.origin = placement.pivotPoint - Mul(Mul(pivot, size), scale);
    Vec2 corner = placement.origin + Mul(size, scale);
    // A negative scale or size puts the far corner before origin. screenRect is sorted so its size
    // is not negative, while origin keeps the unsorted corner that children are measured from.
    Vec2 low{std::min(placement.origin.x, corner.x), std::min(placement.origin.y, corner.y)};
    Vec2 high{std::max(placement.origin.x, corner.x), std::max(placement.origin.y, corner.y)};
    placement.screenRect = {low, high - low};
    return placement;
}

RectPlacement UiRect::Placement() const {
    return Placement(CurrentScreenSize(GetEngine()));
}

RectPlacement UiRect::Placement(Vec2 screenSize) const {
    return PlacementOf(&Object(), screenSize);
}

void UiRect::MovePivotTo(Vec2 screenPoint) {
    const Canvas* ownCanvas = GetComponent<Canvas>();
    if (ownCanvas != nullptr && OutermostCanvas(Object()) == ownCanvas) {
        return; // the canvas covers the screen wherever it is asked to go
    }
    Vec2 screenSize = CurrentScreenSize(GetEngine());
    // anchoredPosition is in the parent's units, so the parent's scale is needed. For a root
    // object Parent() is null and the whole screen serves as parent.
    RectPlacement parent = PlacementOf(Object().Parent(), screenSize);
    if (parent.scale.x == 0 || parent.scale.y == 0) {
        return;
    }
    Vec2 move = screenPoint - PlaceIn(parent).pivotPoint;
    // The move is in pixels: 30 pixels under a parent scale of 2 add 15.
    anchoredPosition = anchoredPosition + Vec2{move.x / parent.scale.x, move.y / parent.scale.y};
}

Vec2 CurrentScreenSize(const Engine& engine) {
    const Input* input = engine.GetSystem<Input>();
    return input != nullptr ? input->ScreenSize() : Vec2{};
}

// localPoint is measured from the pivot in the rectangle's own units. It is left untouched when a
// scale of 0 on either axis makes this return false.
bool ScreenPointToLocalPointInRectangle(const UiRect& rect, Vec2 screenPoint, const WorldObject* camera,
                                        Vec2& localPoint) {
    RectPlacement placement = rect.Placement();
    if (placement.scale.x == 0 || placement.scale.y == 0) {
        return false;
    }
    Vec2 offset = screenPoint - placement.pivotPoint;
    localPoint = {offset.x / placement.scale.x, offset.y / placement.scale.y};
    return true;
}

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Name("UiRect")
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta);
}

} // namespace lantern
