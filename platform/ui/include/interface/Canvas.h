#pragma once

#include "core/EnumNames.h"

#include <array>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

class UiRect;

enum class CanvasDrawMode {
    ScreenOverlay, // drawn over everything, after the cameras
    Camera         // drawn by `camera`, filling its view
};

inline auto EnumNames(CanvasDrawMode) {
    return std::to_array<EnumName<CanvasDrawMode>>({
        {"ScreenOverlay", CanvasDrawMode::ScreenOverlay},
        {"Camera", CanvasDrawMode::Camera},
    });
}

enum class CanvasScaling {
    FixedPixels, // one interface unit is `scaleFactor` pixels
    FitReference // the reference size is scaled to the screen, see `heightWeight`
};

inline auto EnumNames(CanvasScaling) {
    return std::to_array<EnumName<CanvasScaling>>({
        {"FixedPixels", CanvasScaling::FixedPixels},
        {"FitReference", CanvasScaling::FitReference},
    });
}

// The root of an interface tree: it covers the whole screen and sets how many pixels one
// interface unit is. A canvas inside another canvas's tree is laid out as a plain element of
// its parent; only the outermost canvas covers the screen and sets the scale.
class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);
    CanvasDrawMode drawMode = CanvasDrawMode::ScreenOverlay;
    // The camera's object, for CanvasDrawMode::Camera.
    Ref<WorldObject> camera;
    // Canvases are drawn in increasing order, overlays after camera canvases; ties in
    // hierarchy order.
    int sortOrder = 0;
    CanvasScaling scaling = CanvasScaling::FitReference;
    // [Units: px per unit, Limit: > 0] for FixedPixels.
    float scaleFactor = 1;
    // [Units: units, Limit: > 0] the screen the layout was made for, for FitReference.
    Vec2 referenceSize{1080, 1920};
    // [Limit: 0 to 1] for FitReference: 0 fits the reference width to the screen width, 1 its
    // height to the screen height; in between blends the two scales geometrically.
    float heightWeight = 0.5f;

    // [Units: px per unit] for a screen of this size (px); 1 when the settings give no scale.
    float ScaleFor(Vec2 screenSize) const;

protected:
    // The event system knows the canvases that are up, so nothing walks the world for them.
    void OnEnable() override;
    void OnDisable() override;
};

// The active elements of the canvas's tree in drawing order: a parent before its children,
// children in sibling order, so later ones are drawn over earlier ones.
std::vector<UiRect*> DrawOrder(const Canvas& canvas);
// The same into `order`, emptied first, so that a caller drawing every frame reuses its list.
void CollectDrawOrder(const Canvas& canvas, std::vector<UiRect*>& order);

// The outermost canvas above or on `object`, or nullptr.
Canvas* OutermostCanvas(const WorldObject& object);

} // namespace lantern
