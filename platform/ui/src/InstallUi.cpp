#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "interface/Button.h"
#include "interface/Canvas.h"
#include "interface/FloatingJoystick.h"
#include "interface/GridLayout.h"
#include "interface/Image.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"

namespace lantern {

namespace {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>();
    types.Register<UiRect>();
    types.Register<Graphic>();
    types.Register<Image>();
    types.Register<TextLabel>();
    types.Register<Button>();
    types.Register<GridLayout>();
    types.Register<FloatingJoystick>();
}

} // namespace

PointerDispatcher* InstallUi(Engine& engine) {
    if (PointerDispatcher* existing = engine.GetSystem<PointerDispatcher>(); existing != nullptr) {
        return existing;
    }
    // The dispatcher reads its pointers from Input at the start of a frame and does nothing when
    // there is none.
    InstallInput(engine);
    RegisterUiTypes(engine.Types());
    // An engine without a content library still gets the interface, only without the picture
    // loader.
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        RegisterUiLoaders(*content);
    }
    return engine.AddSystem(std::make_unique<PointerDispatcher>(engine));
}

} // namespace lantern
