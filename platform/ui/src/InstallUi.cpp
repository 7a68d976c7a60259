#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "interface/Button.h"
#include "interface/Canvas.h"
#include "interface/FloatingJoystick.h"
#include "interface/Image.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"

namespace lantern {

namespace {

void RegisterUiTypes(TypeRegistry& types) {
    types.Add<Canvas>("Canvas")
        .EnumField("drawMode", &Canvas::drawMode,
                   {{"ScreenOverlay", CanvasDrawMode::ScreenOverlay}, {"Camera", CanvasDrawMode::Camera}})
        .Field("camera", &Canvas::camera)
        .Field("sortOrder", &Canvas::sortOrder)
        .EnumField(
            "scaling", &Canvas::scaling,
            {{"FixedPixels", CanvasScaling::FixedPixels}, {"FitReference", CanvasScaling::FitReference}})
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("heightWeight", &Canvas::heightWeight);
    types.Add<UiRect>("UiRect")
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta);
    types.Add<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    types.Add<Image>("Image", "Graphic")
        .Field("picture", &Image::picture)
        .EnumField("fillMethod", &Image::fillMethod,
                   {{"None", FillMethod::None},
                    {"Horizontal", FillMethod::Horizontal},
                    {"Vertical", FillMethod::Vertical},
                    {"Radial", FillMethod::Radial}})
        .Field("fillAmount", &Image::fillAmount);
    types.Add<TextLabel>("TextLabel", "Graphic")
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("font", &TextLabel::font)
        .EnumField("alignment", &TextLabel::alignment,
                   {{"TopLeft", TextAlignment::TopLeft},
                    {"Top", TextAlignment::Top},
                    {"TopRight", TextAlignment::TopRight},
                    {"Left", TextAlignment::Left},
                    {"Center", TextAlignment::Center},
                    {"Right", TextAlignment::Right},
                    {"BottomLeft", TextAlignment::BottomLeft},
                    {"Bottom", TextAlignment::Bottom},
                    {"BottomRight", TextAlignment::BottomRight}});
    types.Add<Button>("Button").Field("interactable", &Button::interactable);
    types.Add<FloatingJoystick>("FloatingJoystick")
        .Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle)
        .Field("handleRange", &FloatingJoystick::handleRange);
}

} // namespace

PointerDispatcher* InstallUi(Engine& engine) {
    if (PointerDispatcher* existing = engine.GetSystem<PointerDispatcher>(); existing != nullptr) {
        return existing;
    }
    InstallInput(engine);
    RegisterUiTypes(engine.Types());
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        RegisterUiLoaders(*content);
    }
    return engine.AddSystem(std::make_unique<PointerDispatcher>(engine));
}

} // namespace lantern
