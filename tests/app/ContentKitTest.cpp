#include "harness/Harness.h"
#include "support/CapturingLogSink.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "interface/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lantern {
namespace {

namespace fs = std::filesystem;

// The generated sounds, pictures and fonts, read through the content library as the game
// reads them.
class ContentKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Start());
        content = game.GetEngine().GetSystem<ContentLibrary>();
    }

    CapturingLogSink log;
    Harness game{{.logSink = &log}};
    ContentLibrary* content = nullptr;
};

struct SoundCase {
    const char* path;
    // [Units: s]
    float shortest;
    float longest;
};

TEST_F(ContentKitTest, EverySoundIsSmallMonoAndAsLongAsItsUseNeeds) {
    const SoundCase SOUNDS[] = {
        {"sounds/click.wav", 0.02f, 0.2f},   {"sounds/coin.wav", 0.1f, 1.0f},
        {"sounds/speed.wav", 0.1f, 1.0f},    {"sounds/door.wav", 0.1f, 1.0f},
        {"sounds/paint.wav", 0.1f, 1.0f},    {"sounds/portal.wav", 0.1f, 1.0f},
        {"sounds/catch.wav", 0.1f, 1.0f},    {"sounds/footsteps.wav", 0.3f, 1.0f},
        {"sounds/win.ogg", 1.0f, 3.0f},      {"sounds/lose.ogg", 1.0f, 3.0f},
        {"sounds/music_1.ogg", 8.0f, 40.0f}, {"sounds/music_2.ogg", 8.0f, 40.0f},
    };
    for (const SoundCase& sound : SOUNDS) {
        std::shared_ptr<AudioClip> clip = content->Load<AudioClip>(sound.path);
        ASSERT_NE(clip, nullptr) << sound.path << ": " << log.ErrorsJoined();
        EXPECT_EQ(clip->channels, 1) << sound.path;
        EXPECT_EQ(clip->frequency, 22050) << sound.path;
        EXPECT_GE(clip->lengthSeconds, sound.shortest) << sound.path;
        EXPECT_LE(clip->lengthSeconds, sound.longest) << sound.path;
        // Mono at 22 kHz: 16-bit effects stay under 50 KiB, encoded music well under 200 KiB.
        EXPECT_LT(fs::file_size(clip->file), 200u * 1024u) << sound.path;
    }
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(ContentKitTest, MixerHasTheMusicAndEffectsGroupsAndTheirVolumeParameters) {
    std::shared_ptr<AudioMixer> mixer = content->Load<AudioMixer>("audio/MainMix.json");
    ASSERT_NE(mixer, nullptr) << log.ErrorsJoined();
    for (const char* group : {"Music", "SFX"}) {
        EXPECT_NE(mixer->FirstMatchingGroup(group), -1) << group;
    }
    EXPECT_TRUE(mixer->SetFloat("MusicVol", -80));
    EXPECT_TRUE(mixer->SetFloat("SFXVol", -10));
    EXPECT_EQ(mixer->EffectiveVolume(mixer->FirstMatchingGroup("Music")), 0.0f) << "music muted";
    EXPECT_NEAR(mixer->EffectiveVolume(mixer->FirstMatchingGroup("SFX")), DecibelsToLinear(-10), 1e-6f)
        << "effects apart from music";
}

TEST_F(ContentKitTest, InterfacePicturesLoadAndTheStretchingOnesKeepTheirCorners) {
    for (const char* icon :
         {"coin",         "bigcoin",       "settings",   "sound_on",      "sound_off",      "music_on",
          "music_off",    "video",         "lock",       "tick",          "close",          "arrow_left",
          "arrow_right",  "star",          "star_empty", "shop",          "level_badge",    "caught_empty",
          "caught_extra", "caught_filled", "hand",       "joystick_base", "joystick_handle"}) {
        std::shared_ptr<Picture> picture =
            content->Load<Picture>(std::string("pictures/ui/") + icon + ".png");
        ASSERT_NE(picture, nullptr) << icon << ": " << log.ErrorsJoined();
        EXPECT_EQ(picture->width, 128) << icon;
        EXPECT_EQ(picture->height, 128) << icon;
    }
    for (const char* stretched : {"button_green", "button_orange", "button_blue", "button_pink",
                                  "button_grey", "panel", "panel_header", "shade", "bar_back", "bar_fill"}) {
        std::shared_ptr<Picture> picture =
            content->Load<Picture>(std::string("pictures/ui/") + stretched + ".json");
        ASSERT_NE(picture, nullptr) << stretched << ": " << log.ErrorsJoined();
        ASSERT_TRUE(picture->border.has_value()) << stretched;
        EXPECT_LT(picture->border->left + picture->border->right, picture->width)
            << stretched << " stretches across";
    }
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern
