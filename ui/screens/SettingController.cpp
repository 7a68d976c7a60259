#include "ui/screens/SettingController.h"

#include "core/Engine.h"
#include "core/WorldObject.h"
#include "interface/Button.h"
#include "interface/Image.h"
#include "match/GameManager.h"
#include "services/Services.h"
#include "services/SoundManager.h"
#include "services/StaticClass.h"
#include "ui/framework/PopupAnimation.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenAnimSteps.h"

namespace lantern {

void SettingController::OnStart() {
    OnButtonClick(CloseButton, *this, &SettingController::OnCloseButtonClick);
    OnButtonClick(RateButton, *this, &SettingController::OnRateButtonClick);
    OnButtonClick(SoundButton, *this, &SettingController::OnSoundButtonClick);
    OnButtonClick(MusicButton, *this, &SettingController::OnMusicButtonClick);
}

void SettingController::Init(const std::optional<UIParams>& initParams) {
    isAnimRuning = true;
    if (SoundManager::Ins) {
        ShowSwitch(SoundButton, SoundButtonSprites, SoundManager::Ins->IsSFXOn());
        ShowSwitch(MusicButton, MusicButtonSprites, SoundManager::Ins->IsMusicOn());
    }
    PlayIn(Anim, [this] { isAnimRuning = false; });
}

void SettingController::ShowSwitch(const Ref<Button>& button,
                                   const std::vector<std::shared_ptr<Picture>>& sprites, bool isOn) {
    size_t index = isOn ? 1 : 0;
    Image* picture = button ? button->Object().GetComponent<Image>() : nullptr;
    if (picture == nullptr || index >= sprites.size()) {
        GetLog().Error("Setting: a switch needs a button with an image and two pictures, off then on");
        return;
    }
    picture->picture = sprites[index];
}

void SettingController::OnSoundButtonClick() {
    if (isAnimRuning || !SoundManager::Ins) {
        return;
    }
    // The click starts before the switch changes, so switching effects off still clicks.
    PlayButtonSound();
    ShowSwitch(SoundButton, SoundButtonSprites, SoundManager::Ins->TurnOnOffSFX());
}

void SettingController::OnMusicButtonClick() {
    if (isAnimRuning || !SoundManager::Ins) {
        return;
    }
    PlayButtonSound();
    ShowSwitch(MusicButton, MusicButtonSprites, SoundManager::Ins->TurnOnOffMusic());
}

void SettingController::OnRateButtonClick() {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    StaticClass::RateApp(GetEngine());
}

void SettingController::OnCloseButtonClick() {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    isAnimRuning = true;
    PlayOut(Anim, [this] {
        isAnimRuning = false;
        ResumeMatch();
        Close();
    });
}

// The popup is opened over a paused match, and from the home screen where nothing is paused;
// either way the game must go on at normal speed, with or without a match controller.
void SettingController::ResumeMatch() {
    if (GameManager* match = Services::Find<GameManager>(); match != nullptr) {
        match->UnPauseGame();
    } else {
        GetTime().SetTimeScale(1);
    }
}

void SettingController::Describe(TypeBuilder<SettingController>& type) {
    type.Name("SettingController")
        .Base<BaseUIMenu>()
        .Field("Anim", &SettingController::Anim)
        .Field("CloseButton", &SettingController::CloseButton)
        .Field("RateButton", &SettingController::RateButton)
        .Field("SoundButton", &SettingController::SoundButton)
        .Field("MusicButton", &SettingController::MusicButton)
        .Field("SoundButtonSprites", &SettingController::SoundButtonSprites)
        .Field("MusicButtonSprites", &SettingController::MusicButtonSprites)
        .State(&SettingController::isAnimRuning);
}

} // namespace lantern
