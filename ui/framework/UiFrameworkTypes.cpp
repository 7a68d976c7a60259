#include "ui/framework/UiFrameworkTypes.h"

#include "core/Engine.h"
#include "ui/framework/BaseUIComp.h"
#include "ui/framework/BaseUIMenu.h"
#include "ui/framework/CanvasManager.h"

namespace lantern {

void InstallUiFrameworkTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Add<BaseUIComp>("BaseUIComp");
    types.Add<BaseUIMenu>("BaseUIMenu", "BaseUIComp")
        .EnumField("UILayer", &BaseUIMenu::UILayer,
                   {{"Menu", UILayer::Menu}, {"Popup", UILayer::Popup}, {"Top", UILayer::Top}});
    types.Add<CanvasManager>("CanvasManager").Field("dontDestroyOnLoad", &CanvasManager::dontDestroyOnLoad);
}

} // namespace lantern
