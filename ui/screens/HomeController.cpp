#include "ui/screens/HomeController.h"

#include "ads/TrelMediation_AdaptSwitcher.h"
#include "core/Engine.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "input/Input.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "match/GameManager.h"
#include "services/Services.h"
#include "system/SystemServices.h"
#include "ui/framework/HomeUIAnimation.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenAnimSteps.h"

namespace lantern {

void HomeController::OnStart() {
    OnButtonClick(SettingButton, *this, &HomeController::OnSettingButtonClick);
    OnButtonClick(SkinButton, *this, &HomeController::OnSkinButtonClick);
    OnButtonClick(HideButton, *this, &HomeController::OnHideButtonClick);
    OnButtonClick(SeekButton, *this, &HomeController::OnSeekButtonClick);
}

void HomeController::OnFrame() {
    Input* input = GetEngine().GetSystem<Input>();
    if (input != nullptr && input->KeyPressed(TEST_ADS_KEY) && IsDesktopBuild()) {
        TestAds();
    }
}

bool HomeController::IsDesktopBuild() {
    const SystemServices* system = SystemOf(GetEngine());
    return system != nullptr && system->Platform() == PlatformKind::DesktopLinux;
}

void HomeController::TestAds() {
    TrelMediation_AdaptSwitcher::ShowMediationDebugger();
}

void HomeController::Init(const std::optional<UIParams>& initParams) {
    isAnimRuning = true;
    const DynamicDataController* progress = DynamicDataController::Ins.Get();
    if (LevelText) {
        LevelText->text = "LEVEL" + std::to_string((progress != nullptr ? progress->CurLevel() : 0) + 1);
    }
    BaseUIMenu::Init(initParams);
    PlayIn(Anim, [self = Ref<HomeController>(this)] {
        if (self) {
            self->isAnimRuning = false;
        }
    });
}

void HomeController::OnSettingButtonClick() {
    OpenPopup(UiConfig::Setting);
}

void HomeController::OnSkinButtonClick() {
    OpenPopup(UiConfig::Skin);
}

void HomeController::OpenPopup(const std::string& name) {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
        screens->OpenUI(name, UIParams{}, ScreenService::IN_FRONT);
    }
}

void HomeController::OnHideButtonClick() {
    LeaveToChoose(&GameManager::ChooseHide);
}

void HomeController::OnSeekButtonClick() {
    LeaveToChoose(&GameManager::ChooseSeek);
}

void HomeController::LeaveToChoose(void (GameManager::*choose)()) {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    isAnimRuning = true;
    PlayOut(Anim, [self = Ref<HomeController>(this), choose] {
        HomeController* home = self.Get();
        if (home == nullptr) {
            return;
        }
        home->Close();
        home->isAnimRuning = false;
        if (GameManager* match = Services::Find<GameManager>(); match != nullptr) {
            (match->*choose)();
        } else {
            home->GetLog().Error("Home: the loaded level has no GameManager, so no match can start");
        }
    });
}

void HomeController::Describe(TypeBuilder<HomeController>& type) {
    type.Name("HomeController")
        .Base<BaseUIMenu>()
        .Field("Anim", &HomeController::Anim)
        .Field("SettingButton", &HomeController::SettingButton)
        .Field("SkinButton", &HomeController::SkinButton)
        .Field("HideButton", &HomeController::HideButton)
        .Field("SeekButton", &HomeController::SeekButton)
        .Field("LevelText", &HomeController::LevelText)
        .State(&HomeController::isAnimRuning);
}

} // namespace lantern
