#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "interface/Button.h"
#include "interface/Canvas.h"
#include "interface/FloatingJoystick.h"
#include "interface/Image.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"

namespace lantern {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Name("Canvas");
    type.Field("drawMode", &Canvas::drawMode)
        .Field("camera", &Canvas::camera)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("scaling", &Canvas::scaling)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("heightWeight", &Canvas::heightWeight);
}

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Name("UiRect");
    type.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta);
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Name("Graphic");
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Name("Image").Base<Graphic>();
    type.Field("picture", &Image::picture)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount);
}

void TextLabel::Describe(TypeBuilder<TextLabel>& type) {
    type.Name("TextLabel").Base<Graphic>();
    type.Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("font", &TextLabel::font)
        .Field("alignment", &TextLabel::alignment);
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Name("Button").Interface<PointerHandler>();
    type.Field("interactable", &Button::interactable).State(&Button::onClick).State(&Button::pressedBy);
}

void FloatingJoystick::Describe(TypeBuilder<FloatingJoystick>& type) {
    type.Name("FloatingJoystick").Interface<PointerHandler>();
    type.Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle)
        .Field("handleRange", &FloatingJoystick::handleRange)
        .State(&FloatingJoystick::direction);
}

namespace {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>();
    types.Register<UiRect>();
    types.Register<Graphic>();
    types.Register<Image>();
    types.Register<TextLabel>();
    types.Register<Button>();
    types.Register<FloatingJoystick>();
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
