#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIMenu.h"

namespace lantern {

class Button;
class GameManager;
class HomeUIAnimation;
class TextLabel;

// The home screen, shown over the freshly loaded level before every match: the level number
// (its coin box follows the balance on its own), the settings popup, the skin shop, and the Hide and Seek
// buttons that slide the screen away and hand the role choice to the level's match controller. It ignores its
// buttons while it slides in or out, so the role is chosen once per showing.
class HomeController : public BaseUIMenu {
public:
    Ref<HomeUIAnimation> Anim;
    Ref<Button> SettingButton;
    Ref<Button> SkinButton;
    Ref<Button> HideButton;
    Ref<Button> SeekButton;
    // Shows "LEVEL" followed by the level's number, counted from 1.
    Ref<TextLabel> LevelText;

    void Init(const std::optional<UIParams>& initParams) override;

    void OnSettingButtonClick();
    void OnSkinButtonClick();
    void OnHideButtonClick();
    void OnSeekButtonClick();

    bool IsAnimRuning() const { return isAnimRuning; }

    static void Describe(TypeBuilder<HomeController>& type);

protected:
    void OnStart() override;

private:
    void OpenPopup(const std::string& name);
    // Slides the screen out, hides it and then makes the role choice on the level's match.
    void LeaveToChoose(void (GameManager::*choose)());

    bool isAnimRuning = false;
};

} // namespace lantern
