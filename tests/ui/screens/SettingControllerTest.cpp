#include "ui/screens/SettingController.h"
#include "PopupWorld.h"
#include "support/CapturingLogSink.h"

#include "interface/Image.h"
#include "match/GameManager.h"
#include "prefs/PreferenceStore.h"
#include "services/SoundManager.h"
#include "services/StaticClass.h"
#include "system/RecordingLinkOpener.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

class SettingControllerTest : public ::testing::Test {
protected:
    SettingController* OpenSettings() {
        SettingController* setting = game.Open<SettingController>(UiConfig::Setting);
        game.Settle();
        return setting;
    }
    static const Picture* Shown(const Ref<Button>& button) {
        return button->Object().GetComponent<Image>()->picture.get();
    }
    int Stored(const std::string& key) { return game.world.Store().GetInt(key, -1); }

    CapturingLogSink log;
    PopupWorld game{log};
};

TEST_F(SettingControllerTest, TheSwitchesShowAndFlipTheSoundServicesSettings) {
    SoundManager& sound = *SoundManager::Ins;
    sound.TurnOnOffSFX(false);
    SettingController* setting = OpenSettings();
    EXPECT_EQ(Shown(setting->SoundButton), setting->SoundButtonSprites[0].get()) << "effects off";
    EXPECT_EQ(Shown(setting->MusicButton), setting->MusicButtonSprites[1].get()) << "music on";

    game.Click(setting->SoundButton);
    EXPECT_TRUE(sound.IsSFXOn());
    EXPECT_EQ(Shown(setting->SoundButton), setting->SoundButtonSprites[1].get());
    game.Click(setting->SoundButton);
    EXPECT_FALSE(sound.IsSFXOn());
    EXPECT_EQ(Shown(setting->SoundButton), setting->SoundButtonSprites[0].get());
    EXPECT_EQ(Stored(SoundManager::SFXPrefString), 0) << "twice leaves the stored switch as it was";

    game.Click(setting->MusicButton);
    EXPECT_FALSE(sound.IsMusicOn());
    EXPECT_EQ(Stored(SoundManager::MusicPrefString), 0);
    EXPECT_EQ(Shown(setting->MusicButton), setting->MusicButtonSprites[0].get());

    // A later opening reads the switches again.
    game.Click(setting->CloseButton);
    game.Settle();
    sound.TurnOnOffMusic(true);
    OpenSettings();
    EXPECT_EQ(Shown(setting->MusicButton), setting->MusicButtonSprites[1].get());
}

TEST_F(SettingControllerTest, TheRateButtonOpensTheStorePageEachTimeAndLeavesThePopupOpen) {
    SettingController* setting = OpenSettings();
    game.Click(setting->RateButton);
    game.Click(setting->RateButton);
    EXPECT_EQ(game.world.links->opened.size(), 2u);
    EXPECT_EQ(game.world.links->opened[0], StaticClass::StoreLink(game.world.World()));
    EXPECT_EQ(Stored(StaticClass::RATE), 1);
    EXPECT_TRUE(game.IsOpen(UiConfig::Setting));
}

TEST_F(SettingControllerTest, ButtonsAreIgnoredWhileThePopupScalesInOrOut) {
    SoundManager& sound = *SoundManager::Ins;
    SettingController* setting = game.Open<SettingController>(UiConfig::Setting);
    game.world.Frame(5);
    EXPECT_TRUE(setting->IsAnimRuning());
    setting->OnSoundButtonClick();
    setting->OnRateButtonClick();
    setting->OnCloseButtonClick();
    EXPECT_TRUE(sound.IsSFXOn());
    EXPECT_TRUE(game.world.links->opened.empty());
    game.Settle();
    EXPECT_TRUE(game.IsOpen(UiConfig::Setting)) << "the close tap during the scale-in did nothing";

    setting->OnCloseButtonClick();
    game.world.Frame(5);
    setting->OnMusicButtonClick();
    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_TRUE(game.IsOpen(UiConfig::Setting)) << "hidden only once the scale-out ends";
    game.Settle();
    EXPECT_FALSE(game.IsOpen(UiConfig::Setting));
}

TEST_F(SettingControllerTest, ClosingAlwaysLeavesTheGameAtNormalSpeed) {
    struct SpeedCase {
        const char* name;
        bool withMatch;
        float scaleBefore;
    };
    const SpeedCase cases[] = {
        {"over a paused match", true, 0},
        {"from the home screen of a level", true, 1},
        {"paused, with no match controller in the scene", false, 0},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldObject* level = nullptr;
        if (c.withMatch) {
            level = game.world.World().CreateObject("Level");
            level->AddComponent<GameManager>();
        }
        game.world.World().GetTime().SetTimeScale(c.scaleBefore);
        SettingController* setting = OpenSettings();
        EXPECT_FALSE(setting->IsAnimRuning()) << "the popup animates on unscaled time";
        game.Click(setting->CloseButton);
        game.Settle();
        EXPECT_FALSE(game.IsOpen(UiConfig::Setting));
        EXPECT_EQ(game.world.World().GetTime().TimeScale(), 1.0f);
        if (level != nullptr) {
            game.world.World().Destroy(level);
            game.world.Frame();
        }
    }
}

} // namespace
} // namespace lantern
