#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIMenu.h"

#include <memory>
#include <vector>

namespace lantern {

class Button;
class PopupAnimation;
struct Picture;

// The settings popup: the sound effects and music switches, the store page to rate the game,
// and a close button that always leaves the game running at normal speed (the in-match
// screen pauses the match before opening it). It ignores its buttons while it scales in or
// out, and its animation runs on unscaled time, so it works over a paused match.
class SettingController : public BaseUIMenu {
public:
    Ref<PopupAnimation> Anim;
    Ref<Button> CloseButton;
    Ref<Button> RateButton;
    Ref<Button> SoundButton;
    Ref<Button> MusicButton;
    // Index 0 is shown while the switch is off, 1 while it is on.
    std::vector<std::shared_ptr<Picture>> SoundButtonSprites;
    std::vector<std::shared_ptr<Picture>> MusicButtonSprites;

    void Init(const std::optional<UIParams>& initParams) override;

    void OnCloseButtonClick();
    void OnRateButtonClick();
    void OnSoundButtonClick();
    void OnMusicButtonClick();

    bool IsAnimRuning() const { return isAnimRuning; }

    static void Describe(TypeBuilder<SettingController>& type);

protected:
    void OnStart() override;

private:
    void ShowSwitch(const Ref<Button>& button, const std::vector<std::shared_ptr<Picture>>& sprites,
                    bool isOn);
    void ResumeMatch();

    bool isAnimRuning = false;
};

} // namespace lantern
