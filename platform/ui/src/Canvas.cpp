#include "interface/Canvas.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
#include "interface/PointerDispatcher.h"
#include "interface/UiRect.h"

#include <cmath>

namespace lantern {

namespace {

void CollectInDrawOrder(const WorldObject& object, std::vector<UiRect*>& out) {
    // An inactive object hides its whole subtree, since the walk stops before its children.
    if (!object.ActiveInWorld()) {
        return;
    }
    if (UiRect* rect = object.GetComponent<UiRect>(); rect != nullptr) {
        out.push_back(rect);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectInDrawOrder(*object.Child(i), out);
    }
}

} // namespace

float Canvas::ScaleFor(Vec2 screenSize) const {
    if (scaling == CanvasScaling::FixedPixels) {
        return scaleFactor > 0 ? scaleFactor : 1;
    }
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1;
    }
    // Blending the logarithms keeps the blend symmetric: a screen twice as wide and half as
    // high as the reference gives scale 1 halfway, not 1.25.
    float widthLog = std::log2(screenSize.x / referenceSize.x);
    float heightLog = std::log2(screenSize.y / referenceSize.y);
    // Weight 0 follows the width alone and 1 the height: ratios 2 and 1 at weight 0.5 give 2^0.5,
    // about 1.41.
    return std::exp2(LerpFloat(widthLog, heightLog, Clamp01(heightWeight)));
}

void Canvas::OnEnable() {
    if (PointerDispatcher* events = GetEngine().GetSystem<PointerDispatcher>(); events != nullptr) {
        events->Add(*this);
    } else {
        GetLog().Error(Object().PathInTree() + ": Canvas: no event system; call InstallUi");
    }
}

void Canvas::OnDisable() {
    if (PointerDispatcher* events = GetEngine().GetSystem<PointerDispatcher>(); events != nullptr) {
        events->Remove(*this);
    }
}

std::vector<UiRect*> DrawOrder(const Canvas& canvas) {
    std::vector<UiRect*> order;
    CollectInDrawOrder(canvas.Object(), order);
    return order;
}

void CollectDrawOrder(const Canvas& canvas, std::vector<UiRect*>& order) {
    order.clear();
    CollectInDrawOrder(canvas.Object(), order);
}

Canvas* OutermostCanvas(const WorldObject& object) {
    Canvas* outermost = nullptr;
    for (const WorldObject* at = &object; at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr) {
            outermost = canvas;
        }
    }
    return outermost;
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Name("Canvas")
        .Field("drawMode", &Canvas::drawMode)
        .Field("camera", &Canvas::camera)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("scaling", &Canvas::scaling)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("heightWeight", &Canvas::heightWeight);
}

} // namespace lantern
