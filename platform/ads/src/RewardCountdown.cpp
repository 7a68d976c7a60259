#include "RewardCountdown.h"

#include "core/Time.h"
#include "interface/TextLabel.h"

#include <cmath>
#include <string>

namespace lantern {

void RewardCountdown::Begin(float seconds, std::function<void()> reward) {
    secondsLeft = seconds > 0 ? seconds : 0;
    beganFrame = GetTime().FrameCount();
    running = true;
    onReward = std::move(reward);
    ShowText("Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))));
}

void RewardCountdown::Stop() {
    running = false;
    onReward = nullptr;
}

void RewardCountdown::OnFrame() {
    // The frame the video appeared in has mostly passed already; counting starts after it.
    if (!running || GetTime().FrameCount() == beganFrame) {
        return;
    }
    secondsLeft -= GetTime().UnscaledDeltaTime();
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
