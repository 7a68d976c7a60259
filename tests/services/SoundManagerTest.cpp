#include "services/SoundManager.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lantern {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // A run of the game over the one store file of the test.
    // `stored`, when given, is written under both switches' keys before the scene loads.
    SoundManager& Launch(const std::string& scene = "Sound", std::optional<int> stored = std::nullopt) {
        world.reset();
        log.lines.clear();
        world = std::make_unique<TestWorld>(
            TestWorldDef{.contentRoot = LANTERN_TEST_DIR "/fixtures", .storePath = scratch.File("prefs.db")},
            log);
        if (stored.has_value()) {
            world->Store().SetInt("IsSFXOn", *stored);
            world->Store().SetInt("IsMusicOn", *stored);
        }
        EXPECT_TRUE(world->Load(scene));
        world->Frame();
        return *SoundManager::Ins.Get();
    }

    // Ends the current run and forgets everything it stored.
    void ForgetStore() {
        world.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(scratch.File("prefs.db") + suffix);
        }
    }

    static float Volume(const SoundManager& sound, const char* parameter) {
        float decibels = 99;
        EXPECT_TRUE(sound.mainMix->GetFloat(parameter, decibels));
        return decibels;
    }

    ScratchFolder scratch;
    CapturingLogSink log;
    std::unique_ptr<TestWorld> world;
};

TEST_F(SoundManagerTest, AFirstLaunchHasBothSwitchesOnAndTheFirstTuneLooping) {
    SoundManager& sound = Launch();
    EXPECT_TRUE(sound.IsSFXOn());
    EXPECT_TRUE(sound.IsMusicOn());
    EXPECT_FLOAT_EQ(Volume(sound, "SFXVol"), 0.0f);
    EXPECT_FLOAT_EQ(Volume(sound, "MusicVol"), -10.0f);
    AudioSource* music = sound.musicSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, sound.musicClips[0]);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->outputGroup, "Music");
    world->Frame(60);
    EXPECT_TRUE(music->IsPlaying()) << "a second later, past the clip's length";
    EXPECT_TRUE(sound.Object().Root()->IsKeptAlive());
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// The start-up scene as shipped: the content kit's mixer, the click first among the effects,
// and the first tune playing from launch.
TEST(ShippedSoundTest, TheStartUpSceneStartsTheFirstTuneAndHoldsEveryEffectOfTheKit) {
    CapturingLogSink log;
    TestWorld world(TestWorldDef{.contentRoot = LANTERN_CONTENT_DIR}, log);
    ASSERT_TRUE(world.Load("Startup"));
    world.Frame();
    SoundManager& sound = *SoundManager::Ins.Get();
    ASSERT_NE(sound.mainMix, nullptr);
    for (const char* parameter : {"SFXVol", "MusicVol"}) {
        float decibels = 0;
        EXPECT_TRUE(sound.mainMix->GetFloat(parameter, decibels)) << parameter;
    }
    auto names = [](const std::vector<std::shared_ptr<AudioClip>>& clips) {
        std::vector<std::string> found;
        for (const auto& clip : clips) {
            found.push_back(clip != nullptr ? clip->name : "(none)");
        }
        return found;
    };
    EXPECT_EQ(names(sound.sfxClips),
              (std::vector<std::string>{"click", "coin", "speed", "door", "paint", "portal", "catch",
                                        "footsteps", "win", "lose"}));
    EXPECT_EQ(names(sound.musicClips), (std::vector<std::string>{"music_1", "music_2"}));
    AudioSource* music = sound.musicSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, sound.musicClips[0]);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(SoundManagerTest, SwitchesAreStoredAtOnceAndHoldAfterARestart) {
    SoundManager& first = Launch();
    EXPECT_FALSE(first.TurnOnOffSFX());
    EXPECT_EQ(world->Store().GetInt("IsSFXOn", -1), 0);
    EXPECT_FLOAT_EQ(Volume(first, "SFXVol"), SoundManager::OFF_VOLUME);
    first.TurnOnOffMusic(false);
    first.TurnOnOffMusic(true);
    EXPECT_EQ(world->Store().GetInt("IsMusicOn", -1), 1);
    EXPECT_FLOAT_EQ(Volume(first, "MusicVol"), -10.0f);
    EXPECT_TRUE(first.sourcePool.empty() || !first.sourcePool[0]->IsPlaying())
        << "nothing was stopped or played";

    SoundManager& second = Launch();
    EXPECT_FALSE(second.IsSFXOn());
    EXPECT_TRUE(second.IsMusicOn());
    EXPECT_FLOAT_EQ(Volume(second, "SFXVol"), SoundManager::OFF_VOLUME);
    EXPECT_TRUE(second.musicSource->IsPlaying()) << "music plays muted or not";
}

TEST_F(SoundManagerTest, OnlyAStoredOneSwitchesOn) {
    struct Case {
        int stored;
        bool on;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{5, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.stored);
        ForgetStore();
        SoundManager& sound = Launch("Sound", c.stored);
        EXPECT_EQ(sound.IsSFXOn(), c.on);
        EXPECT_EQ(sound.IsMusicOn(), c.on);
        EXPECT_FLOAT_EQ(Volume(sound, "MusicVol"), c.on ? -10.0f : SoundManager::OFF_VOLUME);
    }
}

TEST_F(SoundManagerTest, ClicksReusePooledSourcesAndThePoolGrowsOnlyForOverlappingSounds) {
    SoundManager& sound = Launch();
    for (int click = 0; click < 3; ++click) {
        sound.PlayButtonSFX();
    }
    ASSERT_EQ(sound.sourcePool.size(), 3u) << "three clicks within one click's length";
    for (const Ref<AudioSource>& source : sound.sourcePool) {
        EXPECT_EQ(source->outputGroup, "SFX");
        EXPECT_EQ(source->clip, sound.sfxClips[0]);
    }
    world->Frame(10);
    sound.PlayButtonSFX();
    EXPECT_EQ(sound.sourcePool.size(), 3u);
    EXPECT_TRUE(sound.sourcePool[0]->IsPlaying()) << "the first idle source is reused";
    EXPECT_FALSE(sound.sourcePool[1]->IsPlaying());

    AudioSource* loop = sound.PlaySFX(1, true);
    ASSERT_EQ(loop, sound.sourcePool[1].Get());
    world->Frame(60);
    EXPECT_TRUE(loop->IsPlaying()) << "a looping effect stays busy until its caller stops it";
    EXPECT_EQ(sound.GetAudioSource(), sound.sourcePool[0].Get());
    loop->Stop();
}

TEST_F(SoundManagerTest, TheMusicChangesToTheAskedClipAndBadIdsOnlyLog) {
    SoundManager& sound = Launch();
    sound.ChangeBGM(1);
    EXPECT_EQ(sound.musicSource->clip, sound.musicClips[1]);
    EXPECT_TRUE(sound.musicSource->loop);
    EXPECT_TRUE(sound.musicSource->IsPlaying());
    sound.ChangeBGM(2);
    EXPECT_EQ(sound.PlaySFX(-1), nullptr);
    EXPECT_EQ(sound.PlaySFX(2), nullptr);
    EXPECT_EQ(log.CountErrors(), 3) << log.ErrorsJoined();
    EXPECT_EQ(sound.musicSource->clip, sound.musicClips[1]);
}

TEST_F(SoundManagerTest, WithoutClipsOrAMixerClicksAreSilentAndTheSwitchesStillPersist) {
    // "Bare" sets neither clips nor a mixer; "MissingClips" names sound files not made yet.
    for (const char* scene : {"Bare", "MissingClips"}) {
        SCOPED_TRACE(scene);
        ForgetStore();
        SoundManager& sound = Launch(scene);
        const int errorsAtStart = log.CountErrors();
        EXPECT_EQ(errorsAtStart, std::string(scene) == "Bare" ? 1 : 2)
            << "the mixer, or each missing file, once: " << log.ErrorsJoined();
        for (int click = 0; click < 3; ++click) {
            sound.PlayButtonSFX();
        }
        EXPECT_TRUE(sound.sourcePool.empty());
        EXPECT_FALSE(sound.musicSource->IsPlaying());
        EXPECT_FALSE(sound.TurnOnOffSFX());
        EXPECT_EQ(world->Store().GetInt("IsSFXOn", -1), 0);
        EXPECT_EQ(log.CountErrors(), errorsAtStart) << "clicks and switches add no lines";
    }
}

TEST_F(SoundManagerTest, ASecondCopyRemovesItsWholeRootAndTheFirstStays) {
    SoundManager& first = Launch();
    first.TurnOnOffMusic(false);
    ASSERT_TRUE(world->Load("Again"));
    world->Frame(2);
    EXPECT_EQ(SoundManager::Ins.Get(), &first);
    EXPECT_EQ(world->World().FindByName("Copies"), nullptr) << "the copy's root went, sibling and all";
    EXPECT_NE(world->World().FindByName("Level"), nullptr);
    EXPECT_EQ(world->Store().GetInt("IsMusicOn", -1), 0) << "the copy read and wrote nothing";
    EXPECT_FLOAT_EQ(Volume(first, "MusicVol"), SoundManager::OFF_VOLUME);
}

} // namespace
} // namespace lantern
