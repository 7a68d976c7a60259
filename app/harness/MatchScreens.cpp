#include "harness/MatchScreens.h"

#include "core/Engine.h"
#include "interface/TextLabel.h"
#include "match/TimerCountdown.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <functional>

namespace lantern {

void MatchScreens::OnCreate() {
    standIn.emplace(*this);
}

void MatchScreens::OnDestroy() {
    standIn.reset();
}

BaseUIMenu* MatchScreens::OpenUI(const std::string& name, const std::optional<UIParams>& initParams,
                                 int overrideChildIndex) {
    if (name == UiConfig::Home) {
        return nullptr;
    }
    if (name != UiConfig::Boost) {
        CanvasManager* screens = CanvasManager::Ins.Get();
        return screens != nullptr ? screens->OpenUI(name, initParams, overrideChildIndex) : nullptr;
    }
    if (!initParams.has_value() || initParams->size() < 2) {
        return nullptr;
    }
    if (const auto* start = std::any_cast<std::function<void()>>(&(*initParams)[1]);
        start != nullptr && *start) {
        OpenInMatchScreen();
        (*start)();
    }
    return nullptr;
}

void MatchScreens::CloseUI(const std::string& name) {
    if (CanvasManager* screens = CanvasManager::Ins.Get(); screens != nullptr) {
        screens->CloseUI(name);
    }
}

void MatchScreens::OpenInMatchScreen() {
    if (CanvasManager* screens = CanvasManager::Ins.Get(); screens != nullptr) {
        screens->OpenUI(UiConfig::Gameplay, UIParams{}, IN_FRONT);
        return;
    }
    WorldObject* clock = GetEngine().CreateObject("MatchClock");
    clock->AddComponent<TextLabel>();
    clock->AddComponent<TimerCountdown>();
}

} // namespace lantern
