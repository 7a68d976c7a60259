#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <cstdint>
#include <functional>

namespace lantern {

class TextLabel;

// Counts a rewarded video down on unscaled time, so it runs on over a paused game, showing
// the whole seconds left on its label; at zero it grants the reward once.
class RewardCountdown : public Component {
public:
    Ref<TextLabel> label;

    // [Units: s, Limit: >= 0] counts from the next frame on.
    void Begin(float seconds, std::function<void()> onReward);
    void Stop();
    bool IsRunning() const { return running; }

protected:
    void OnFrame() override;

private:
    void ShowText(const std::string& text);

    double secondsLeft = 0;
    uint64_t beganFrame = 0;
    bool running = false;
    std::function<void()> onReward;
};

} // namespace lantern
