#include "ui/screens/GameplayController.h"

#include "core/Engine.h"
#include "core/WorldObject.h"
#include "interface/Button.h"
#include "interface/Image.h"
#include "interface/TextLabel.h"
#include "match/GameManager.h"
#include "rules/GameConfig.h"
#include "services/Services.h"
#include "ui/framework/GameplayUIAnimation.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenAnimSteps.h"

namespace lantern {

namespace {

// The seeker's side needs more than SEEKER_WIN_CATCHES catches at time-up; the first markers
// stand for them.
constexpr int NEEDED_MARKERS = GameConfig::SEEKER_WIN_CATCHES + 1;
constexpr size_t FREE_NEEDED = 0;
constexpr size_t CAUGHT = 1;
constexpr size_t FREE_EXTRA = 2;

std::string TwoDigits(int value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

} // namespace

void GameplayController::OnStart() {
    OnButtonClick(SettingButton, *this, &GameplayController::OnSettingButtonClick);
}

void GameplayController::Init(const std::optional<UIParams>&) {
    isAnimRuning = true;
    AssignChangeDot();
    PlayIn(Anim, [self = Ref<GameplayController>(this)] {
        if (self) {
            self->isAnimRuning = false;
        }
    });
}

void GameplayController::AssignChangeDot() {
    catchSubscription.Unsubscribe();
    GameManager* match = Services::Find<GameManager>();
    if (match == nullptr) {
        return;
    }
    catchSubscription = match->OnChangeCatchNumber.Subscribe([this](int count) { ChangeDotImage(count); });
}

void GameplayController::ChangeDotImage(int dotNumber) {
    for (size_t k = 0; k < GameplayDot.size(); ++k) {
        Image* dot = GameplayDot[k].Get();
        if (dot == nullptr) {
            continue;
        }
        int place = static_cast<int>(k);
        size_t sprite = place < dotNumber ? CAUGHT : place < NEEDED_MARKERS ? FREE_NEEDED : FREE_EXTRA;
        ShowDot(*dot, sprite);
    }
}

void GameplayController::ShowDot(Image& dot, size_t sprite) {
    if (sprite >= DotSprites.size()) {
        missingSprites.Error(GetLog(), "Gameplay: the caught markers need three pictures (free, caught, free "
                                       "beyond the fourth); the markers keep their pictures");
        return;
    }
    dot.picture = DotSprites[sprite];
}

void GameplayController::UpdateCointDown(int minutes, int seconds) {
    if (TextLabel* label = CountDownText.Get(); label != nullptr) {
        label->text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    }
}

void GameplayController::OnSettingButtonClick() {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    ScreenService* screens = ScreenService::Ins.Get();
    if (screens == nullptr) {
        // Pausing with no popup to resume from would freeze the match for good.
        GetLog().Error("Gameplay: no screen manager, so the settings cannot open and the match goes on");
        return;
    }
    if (GameManager* match = Services::Find<GameManager>(); match != nullptr) {
        match->PauseGame();
    }
    screens->OpenUI(UiConfig::Setting, UIParams{}, ScreenService::IN_FRONT);
}

void GameplayController::Describe(TypeBuilder<GameplayController>& type) {
    type.Name("GameplayController")
        .Base<BaseUIMenu>()
        .Field("Anim", &GameplayController::Anim)
        .Field("SettingButton", &GameplayController::SettingButton)
        .Field("CountDownText", &GameplayController::CountDownText)
        .Field("GameplayDot", &GameplayController::GameplayDot)
        .Field("DotSprites", &GameplayController::DotSprites)
        .State(&GameplayController::isAnimRuning)
        .State(&GameplayController::catchSubscription)
        .State(&GameplayController::missingSprites);
}

} // namespace lantern
