#include "ui/screens/UiScreensTypes.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "ui/screens/BoostController.h"
#include "ui/screens/CoinBarController.h"
#include "ui/screens/GamePlayUIController.h"
#include "ui/screens/GameplayController.h"
#include "ui/screens/HomeController.h"
#include "ui/screens/LoadingController.h"
#include "ui/screens/LoseController.h"
#include "ui/screens/RateController.h"
#include "ui/screens/SettingController.h"
#include "ui/screens/SkinShopButtonController.h"
#include "ui/screens/SkinShopController.h"
#include "ui/screens/WinController.h"

namespace lantern {

void InstallUiScreensTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<LoadingController>();
    types.Register<HomeController>();
    types.Register<BoostController>();
    types.Register<WinController>();
    types.Register<LoseController>();
    types.Register<RateController>();
    types.Register<SettingController>();
    types.Register<SkinShopController>();
    types.Register<SkinShopButtonController>();
    types.Register<GameplayController>();
    types.Register<CoinBarController>();
    types.Register<GamePlayUIController>();
}

} // namespace lantern
