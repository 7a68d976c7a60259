#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIMenu.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace lantern {

class Button;
class PlayerControls;
class TimerCountdown;

// The offer between the role choice and the match: 10 seconds to watch a rewarded video for a
// boost, double speed or (for a seeker, picked at random each time) a wider vision cone.
// Whatever ends it first (a rewarded video, the decline button, the countdown) closes the
// offer, which opens the in-match screen, and then starts the chosen role; a rewarded video
// also boosts the player.
//
// Opened with [the chosen GameManager::GameType, the action that starts that role].
//
// The offer closes and starts the role once per opening. A video's reward that arrives after
// the offer has already closed (the countdown ran out while the video was up) only boosts the
// player of the match that has started; one from an earlier opening does nothing.
class BoostController : public BaseUIMenu {
public:
    // Runs the offer's countdown; it sits on the offer, so hiding the offer ends it.
    Ref<TimerCountdown> timerCountdown;
    Ref<Button> superSpeedButton;
    Ref<Button> superVisionButton;
    Ref<Button> nothanksButton;

    void Init(const std::optional<UIParams>& initParams) override;
    // Hides the offer and opens the in-match screen in front of its layer.
    void Close() override;

    void OnWatchBoostSpeed();
    void OnWatchSuperVision();
    void OnChooseNoThanksButton();

    static void Describe(TypeBuilder<BoostController>& type);

protected:
    void OnCreate() override;

private:
    void CheckBoostOpen(const std::any& gameMode);
    void CloseAllButton();
    void RandomChooseButton();
    void StartCountdown();
    void WatchVideo(const std::string& where, void (PlayerControls::*boost)());
    // Closes the offer and starts the role, unless this opening has done so already.
    void CloseAndStart();
    void ShowButton(const Ref<Button>& button, bool show);

    std::function<void()> callBack;
    // Counts the openings, so a video's outcome knows whether its offer is still the one shown.
    int32_t opening = 0;
    bool isStarted = false;
};

} // namespace lantern
