#include "ui/framework/UiFrameworkTypes.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIComp.h"
#include "ui/framework/BaseUIMenu.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/GameplayUIAnimation.h"
#include "ui/framework/HomeUIAnimation.h"
#include "ui/framework/PopupAnimation.h"

namespace lantern {

void InstallUiFrameworkTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<BaseUIComp>();
    types.Register<BaseUIMenu>();
    types.Register<CanvasManager>();
    types.Register<PopupAnimation>();
    types.Register<HomeUIAnimation>();
    types.Register<GameplayUIAnimation>();
}

} // namespace lantern
