#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "audio/NullAudioBackend.h"
#include "support/CapturingLogSink.h"

#include "SoundFiles.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/FrameRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lantern {
namespace {

// Seconds per tick; the durations passed to Run are multiples of it.
constexpr float FRAME = 0.1f;

// A clip made in memory with no sound file behind it, so a test can pick its length freely.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = seconds;
    clip->channels = 1;
    clip->frequency = 8000;
    return clip;
}

struct AudioWorld {
    AudioWorld() {
        system = InstallAudio(engine);
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    NullAudioBackend& Backend() { return static_cast<NullAudioBackend&>(system->Backend()); }
    // Runs frames until `seconds` of unscaled time have passed.
    void Run(float seconds) { FrameRunner(engine, FRAME).Seconds(seconds); }

    // Declared before the engine, which holds a pointer to it, so that it outlives the engine.
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    AudioSystem* system = nullptr;
    AudioSource* source = nullptr;
};

TEST(AudioSourceTest, PlaysForTheClipsLengthOfUnscaledTimeAtAnyTimeScale) {
    // If playback followed scaled time, scale 0 would never end the clip, and scale 3 would end it
    // after about 0.17 s, before the check at 0.4 s.
    for (float scale : {1.0f, 0.0f, 3.0f}) {
        AudioWorld world;
        world.engine.GetTime().SetTimeScale(scale);
        world.source->clip = Clip("Click", 0.5f);
        world.source->Play();
        EXPECT_TRUE(world.source->IsPlaying());
        world.Run(0.4f);
        EXPECT_TRUE(world.source->IsPlaying()) << "scale " << scale;
        world.Run(0.1f);
        EXPECT_FALSE(world.source->IsPlaying()) << "scale " << scale;
        EXPECT_EQ(world.Backend().PlayingCount(), 0);
    }
}

TEST(AudioSourceTest, StopEndsAtOnceAndPlayRestartsFromTheBeginning) {
    AudioWorld world;
    world.source->clip = Clip("Click", 0.5f);
    world.source->Play();
    world.Run(0.3f);
    world.source->Stop();
    EXPECT_FALSE(world.source->IsPlaying());

    world.source->Play();
    world.Run(0.3f);
    // Without a restart the clip would end 0.2 s from here, so still playing 0.4 s later proves
    // that it began again.
    world.source->Play(); // restart: a full 0.5 s from here, on one voice
    world.Run(0.4f);
    EXPECT_TRUE(world.source->IsPlaying());
    EXPECT_EQ(world.Backend().PlayingCount(), 1);
    world.Run(0.1f);
    EXPECT_FALSE(world.source->IsPlaying());
}

TEST(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    AudioWorld world;
    world.source->clip = Clip("Music", 0.5f);
    world.source->loop = true;
    world.source->Play();
    // Twenty times the clip's length.
    world.Run(10);
    EXPECT_TRUE(world.source->IsPlaying());
    world.source->Stop();
    EXPECT_FALSE(world.source->IsPlaying());
}

TEST(AudioSourceTest, OneShotPlaysOnceOverTheClip) {
    AudioWorld world;
    world.source->clip = Clip("Steps", 0.5f);
    world.source->Play();
    world.Run(0.2f);
    world.source->PlayOneShot(Clip("Caught", 0.5f), 0.5f);
    // A null clip is ignored: the list below holds just the clip's voice and the one-shot.
    world.source->PlayOneShot(nullptr);
    EXPECT_EQ(world.Backend().PlayingVolumes(), (std::vector<float>{1.0f, 0.5f}));

    // At 0.5 s the clip is over, while the one-shot that began at 0.2 s lasts until 0.7 s.
    // IsPlaying stays true as long as either sounds.
    world.Run(0.3f);
    EXPECT_EQ(world.Backend().PlayingCount(), 1) << "the clip ended, the one-shot goes on";
    EXPECT_TRUE(world.source->IsPlaying());
    world.Run(0.2f);
    EXPECT_FALSE(world.source->IsPlaying());

    // Play replaces only the voice of the source's own clip, so the second call leaves two voices,
    // not three. Stop ends the one-shots too.
    world.source->Play();
    world.source->PlayOneShot(Clip("Caught", 0.5f));
    world.source->Play();
    EXPECT_EQ(world.Backend().PlayingCount(), 2) << "replaying the clip leaves one-shots alone";
    world.source->Stop();
    EXPECT_EQ(world.Backend().PlayingCount(), 0);
}

TEST(AudioSourceTest, OutputFollowsTheMixerGroupWhilePlaying) {
    AudioWorld world;
    auto mixer = std::make_shared<AudioMixer>();
    int master = mixer->AddGroup("Master");
    mixer->ExposeVolume("SFXVol", mixer->AddGroup("SFX", master, -20));
    world.source->SetOutput(mixer, "SFX");
    world.source->volume = 0.5f;
    world.source->clip = Clip("Click", 1);
    world.source->Play();
    world.source->PlayOneShot(Clip("Hit", 1), 0.5f);
    EXPECT_NEAR(world.source->OutputVolume(), 0.05f, 1e-6);
    EXPECT_NEAR(world.Backend().PlayingVolumes()[1], 0.025f, 1e-6);

    mixer->SetFloat("SFXVol", -80);
    world.Run(FRAME);
    EXPECT_EQ(world.Backend().PlayingVolumes(), (std::vector<float>{0, 0}));
    EXPECT_TRUE(world.source->IsPlaying()) << "muting does not stop anything";
    mixer->SetFloat("SFXVol", 0);
    world.Run(FRAME);
    EXPECT_NEAR(world.Backend().PlayingVolumes()[0], 0.5f, 1e-6);

    // The source's own volume and group are followed as the mixer is.
    world.source->volume = 0.25f;
    world.Run(FRAME);
    EXPECT_NEAR(world.Backend().PlayingVolumes()[0], 0.25f, 1e-6);
    mixer->SetFloat("SFXVol", -20);
    world.source->outputGroup = "Master";
    world.Run(FRAME);
    EXPECT_NEAR(world.Backend().PlayingVolumes()[0], 0.25f, 1e-6) << "the master group is at 0 dB";
    world.source->outputGroup = "SFX";
    world.Run(FRAME);
    EXPECT_NEAR(world.Backend().PlayingVolumes()[0], 0.025f, 1e-6);
}

// A sound starts at the volume of its moment. When the source's volume then goes back, before
// the frame ends, to the one its earlier sounds were last set to, every sound follows it all
// the same: a new clip, a restarted one and a one-shot beside a playing clip.
TEST(AudioSourceTest, ASoundStartedAtAPassingVolumeFollowsTheVolumeThatStays) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> start;
        std::vector<float> heard;
    };
    const Case cases[] = {
        {"a clip played again after it stopped",
         [](AudioSource& source) {
             source.Stop();
             source.Play();
         },
         {1.0f}},
        {"a clip restarted while it plays", [](AudioSource& source) { source.Play(); }, {1.0f}},
        {"a one-shot beside the clip",
         [](AudioSource& source) { source.PlayOneShot(Clip("Hit", 1), 0.5f); },
         {1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld world;
        world.source->clip = Clip("Steps", 1);
        world.source->loop = true;
        world.source->Play();
        world.Run(FRAME);
        world.source->volume = 0.25f;
        c.start(*world.source);
        world.source->volume = 1;
        world.Run(FRAME);
        EXPECT_EQ(world.Backend().PlayingVolumes(), c.heard);
    }
}

TEST(AudioSourceTest, AGroupThatMatchesNothingIsReportedAndSilent) {
    AudioWorld world;
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = "Main";
    mixer->AddGroup("Master");
    world.source->SetOutput(mixer, "SFX");
    world.source->clip = Clip("Click", 1);
    // Played twice to show that the missing group is reported once, not on every Play. The voice
    // still exists, at volume 0.
    world.source->Play();
    world.source->Play();
    EXPECT_EQ(world.Backend().PlayingVolumes(), (std::vector<float>{0}));
    EXPECT_EQ(world.sink.CountErrors(), 1);
    EXPECT_TRUE(world.sink.Contains("Speaker: AudioSource: mixer 'Main' has no group matching 'SFX'"));
}

TEST(AudioSourceTest, OnlyAnActiveEnabledSourceSounds) {
    AudioWorld world;
    world.source->clip = Clip("Hum", 1);
    world.source->loop = true;
    world.source->Play();
    world.source->Object().SetActive(false);
    EXPECT_FALSE(world.source->IsPlaying()) << "deactivating silences it";
    // Play on an inactive object starts nothing and logs the reason; the call is not kept for
    // later.
    world.source->Play();
    EXPECT_FALSE(world.source->IsPlaying());
    EXPECT_TRUE(
        world.sink.Contains("Speaker: AudioSource.Play: the source is disabled or its object inactive"));

    // Set while the object is inactive, so it is the activation on the next line that starts
    // playback, without a call to Play.
    world.source->playOnEnable = true;
    world.source->Object().SetActive(true);
    EXPECT_TRUE(world.source->IsPlaying());
    world.source->SetEnabled(false);
    EXPECT_EQ(world.Backend().PlayingCount(), 0);
}

TEST(AudioSourceTest, WithoutTheAudioSystemPlayIsAnErrorLine) {
    CapturingLogSink sink;
    // InstallAudio is left out on purpose; Play must then log an error and leave the source
    // silent.
    Engine engine(EngineDef{.logSink = &sink});
    auto* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Clip("Click", 1);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(sink.Contains("no audio system; call InstallAudio"));
}

TEST(AudioSourceTest, ContentSetsUpASourceWithClipMixerAndGroup) {
    ScratchFolder content;
    // 4000 frames at 8000 Hz make the 0.5 s checked below.
    content.Write("sounds/Door.wav", WavBytes(1, 8000, 16, 4000));
    content.Write("audio/Main.json", R"({
        "groups": [ { "name": "Master", "children": [ { "name": "SFX", "volume": -6 } ] } ],
        "exposed": { "SFXVol": "Master/SFX" } })");
    content.Write("props/Door.json", R"({ "name": "Door", "components": [ { "type": "AudioSource",
        "clip": "sounds/Door.wav", "mixer": "audio/Main.json", "outputGroup": "SFX", "volume": 0.8,
        "playOnEnable": true } ] })");

    CapturingLogSink sink;
    Engine engine(EngineDef{.logSink = &sink});
    ContentLibrary* library = InstallContent(engine, ContentDef{.root = content.path.string()});
    // Has to come before Spawn: the door has playOnEnable set, so it starts playing while it is
    // being spawned.
    InstallAudio(engine);
    WorldObject* door = engine.Spawn(library->Template("props/Door"));
    ASSERT_NE(door, nullptr);
    // Checked before the source is examined, so that a content error is shown with its own text.
    ASSERT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
    auto* source = door->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->clip->lengthSeconds, 0.5f, 1e-6);

    // The mixer is one shared asset: switching it through the library reaches the source.
    library->Load<AudioMixer>("audio/Main.json")->SetFloat("SFXVol", -80);
    // No frame has run since the change, so OutputVolume works from the mixer's current value, not
    // from one stored at the last tick.
    EXPECT_EQ(source->OutputVolume(), 0);
}

} // namespace
} // namespace lantern
