#pragma once

#include "core/Event.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIMenu.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class Button;
class GameplayUIAnimation;
class Image;
class TextLabel;
struct Picture;

// The in-match screen: the caught markers, the label of the match clock (its countdown
// component counts on it) and the settings button, which pauses the match and opens the
// settings popup. The screen stays loaded for the whole run, so each opening subscribes the
// markers to the match controller of the level that is playing now, and ignores the settings
// button until the top bar has slid in.
class GameplayController : public BaseUIMenu {
public:
    Ref<GameplayUIAnimation> Anim;
    Ref<Button> SettingButton;
    Ref<TextLabel> CountDownText;
    // The caught markers, in display order.
    std::vector<Ref<Image>> GameplayDot;
    // 0: a free place among the catches the seeker needs at time-up (the first four markers),
    // 1: a caught one, 2: a free place beyond those.
    std::vector<std::shared_ptr<Picture>> DotSprites;

    void Init(const std::optional<UIParams>& initParams) override;
    // Fills the first `dotNumber` markers; a count past the markers fills them all.
    void ChangeDotImage(int dotNumber);
    // Writes "mm:ss", each number given a leading zero when it has one digit.
    void UpdateCointDown(int minutes, int seconds);
    void OnSettingButtonClick();

    bool IsAnimRuning() const { return isAnimRuning; }

    static void Describe(TypeBuilder<GameplayController>& type);

protected:
    void OnStart() override;

private:
    void AssignChangeDot();
    void ShowDot(Image& dot, size_t sprite);

    bool isAnimRuning = false;
    // The markers follow one match at a time: a new opening replaces the last level's link.
    Subscription catchSubscription;
    LogOnce missingSprites;
};

} // namespace lantern
