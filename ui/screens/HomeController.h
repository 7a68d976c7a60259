#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "input/Key.h"
#include "ui/framework/BaseUIMenu.h"

namespace lantern {

class Button;
class GameManager;
class HomeUIAnimation;
class TextLabel;

// The home screen, shown over the freshly loaded level before every match: the level number
// (its coin box follows the balance on its own), the settings popup, the skin shop, and the Hide and Seek
// buttons that slide the screen away and hand the role choice to the level's match controller. It ignores its
// buttons while it slides in or out, so the role is chosen once per showing. On a desktop
// build, the developers' key F12 opens the advert network's debugging screen over it; a
// player's phone has no such key and the screen shows nothing of it.
class HomeController : public BaseUIMenu {
public:
    static constexpr Key TEST_ADS_KEY = Key::F12;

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
    // The advert network's debugging screen: each kind of advert with its state, its load
    // attempts and its last error, until its own close button is pressed.
    void TestAds();

    bool IsAnimRuning() const { return isAnimRuning; }

    static void Describe(TypeBuilder<HomeController>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // Only a desktop build answers the developers' key: a browser on a desktop has keys too.
    bool IsDesktopBuild();
    void OpenPopup(const std::string& name);
    // Slides the screen out, hides it and then makes the role choice on the level's match.
    void LeaveToChoose(void (GameManager::*choose)());

    bool isAnimRuning = false;
};

} // namespace lantern
