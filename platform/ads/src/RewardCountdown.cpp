#include "RewardCountdown.h"

#include "core/Time.h"
#include "interface/TextLabel.h"

#include <cmath>
#include <string>

namespace lantern {

void RewardCountdown::Begin(float seconds, std::function<void()> reward) {
    secondsLeft = seconds > 0 ? seconds : 0;
    running = true;
    onReward = std::move(reward);
    ShowText("Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}

void RewardCountdown::Stop() {
    running = false;
    onReward = nullptr;
}

void RewardCountdown::Advance(float realSeconds) {
    if (!running) {
        return;
    }
    secondsLeft -= realSeconds;
    if (secondsLeft > Time::TOLERANCE) {
        ShowText("Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft - Time::TOLERANCE))));
        return;
    }
    running = false;
    ShowText("Reward granted");
    std::function<void()> reward = std::move(onReward);
    onReward = nullptr;
    if (reward) {
        reward();
    }
}

void RewardCountdown::ShowText(const std::string& text) {
    if (TextLabel* shown = label.Get(); shown != nullptr) {
        shown->text = text;
    }
}

} // namespace lantern
