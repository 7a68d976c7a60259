#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <cstdint>
#include <functional>

namespace lantern {

class TextLabel;

// Counts a rewarded video down on the device clock, since the game's clocks stand still under
// the video, showing the whole seconds left on its label; at zero it grants the reward once.
class RewardCountdown : public Component {
public:
    Ref<TextLabel> label;

    // [Units: s, Limit: >= 0] counts from the first Advance on.
    void Begin(float seconds, std::function<void()> onReward);
    // [Units: s, Limit: >= 0] a frame spent under the video.
    void Advance(float realSeconds);
    void Stop();
    bool IsRunning() const { return running; }

private:
    void ShowText(const std::string& text);

    double secondsLeft = 0;
    bool running = false;
    std::function<void()> onReward;
};

} // namespace lantern
