#include "ui/screens/LoadingController.h"

#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "data/DynamicDataController.h"
#include "interface/Image.h"
#include "tween/InterfaceTweens.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"

namespace lantern {

namespace {

// The first half of the bar is a fixed fill; the load's own progress fills the rest.
constexpr float FIXED_SHARE = 0.5f;
// [Units: s] how long the fixed half takes.
constexpr float FIXED_SECONDS = 1;

} // namespace

void LoadingController::Init(const std::optional<UIParams>& initParams) {
    BaseUIMenu::Init(initParams);
    const DynamicDataController* progress = DynamicDataController::Ins.Get();
    const LevelData* level = progress != nullptr ? progress->CurrentLevelData() : nullptr;
    if (level == nullptr) {
        GetLog().Error("Loading: no saved progress with a level list, so no level can be loaded");
        return;
    }
    if (!openHome) {
        openHome = [self = Ref<LoadingController>(this)] {
            if (self) {
                self->OpenHome();
            }
        };
    }
    LoadScene("Level " + std::to_string(level->mapId), openHome);
}

void LoadingController::OpenHome() {
    if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
        screens->OpenUI(UiConfig::Home, UIParams{}, ScreenService::IN_FRONT);
    }
}

void LoadingController::LoadScene(const std::string& sceneName, std::function<void()> finish) {
    StartRoutine(LoadSceneRoutine(sceneName, std::move(finish)));
}

Routine LoadingController::LoadSceneRoutine(std::string sceneName, std::function<void()> finish) {
    SetFill(0);
    if (LoadingBarFill) {
        // Interface time, so the bar moves even if the game was left paused.
        Tween fixedFill = TweenFill(*LoadingBarFill, FIXED_SHARE, FIXED_SECONDS, {.unscaledTime = true});
        co_await WaitFor{fixedFill.Completion()};
    } else {
        co_await WaitUnscaledSeconds{FIXED_SECONDS};
    }
    SceneLoader* scenes = GetEngine().GetSystem<SceneLoader>();
    if (scenes == nullptr) {
        GetLog().Error("Loading: no scene loader, so '" + sceneName + "' cannot be loaded");
        co_return;
    }
    std::shared_ptr<const SceneLoad> load = scenes->LoadSceneAsync(sceneName);
    while (!load->IsDone()) {
        SetFill(FIXED_SHARE + (1 - FIXED_SHARE) * load->Progress());
        co_await NextFrame{};
    }
    if (load->Failed()) {
        // Going on would show the home screen over a level that is not there, whose buttons
        // lead nowhere; the screen stays up with the reason in the log instead.
        GetLog().Error("Loading: the scene '" + sceneName + "' could not be loaded; the game cannot go on");
        co_return;
    }
    if (finish) {
        finish();
    }
    Close();
}

void LoadingController::SetFill(float amount) {
    if (LoadingBarFill) {
        LoadingBarFill->SetFillAmount(amount);
    }
}

void LoadingController::Describe(TypeBuilder<LoadingController>& type) {
    type.Name("LoadingController")
        .Base<BaseUIMenu>()
        .Field("LoadingBarFill", &LoadingController::LoadingBarFill)
        .State(&LoadingController::openHome);
}

} // namespace lantern
