#include "audio/SdlAudioBackend.h"
#include "support/CapturingLogSink.h"

#include "SoundFiles.h"
#include "audio/AudioClip.h"
#include "audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace lantern {
namespace {

using Clock = std::chrono::steady_clock;

// The device keeps real time, so these tests wait for it, never longer than this.
constexpr double TIMEOUT_SECONDS = 3;

// Polls the backend as frames would until `done` holds; the seconds waited, or -1 on timeout.
double WaitUntil(AudioBackend& backend, const std::function<bool()>& done) {
    const Clock::time_point start = Clock::now();
    while (true) {
        backend.Advance(0.01f);
        const double waited = std::chrono::duration<double>(Clock::now() - start).count();
        // The condition is tested before the timeout, so one that comes true on the last poll
        // still counts as success.
        if (done()) {
            return waited;
        }
        if (waited > TIMEOUT_SECONDS) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A device that plays to nowhere in real time.
class SdlAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        log.SetSink(&sink);
        // The driver has to be chosen before the backend opens its device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::OpenSdlAudio(log);
        // Opening falls back to a silent backend when there is no device, so a non-null pointer
        // proves nothing; only the cast shows that SDL is in use. A failure here also skips the
        // test body.
        ASSERT_NE(dynamic_cast<SdlAudioBackend*>(backend.get()), nullptr)
            << (sink.lines.empty() ? "" : sink.lines[0].text);
    }

    AudioClip WavClip(const std::string& name, double seconds) {
        // Rounds rather than truncates, so a product just below a whole number keeps its last
        // frame: 0.05 s gives 400 frames, 0.2 s gives 1600.
        const int frames = static_cast<int>(std::lround(seconds * 8000));
        return AudioClip{.name = name,
                         .file = folder.Write(name + ".wav", WavBytes(1, 8000, 16, frames)),
                         .lengthSeconds = static_cast<float>(seconds),
                         .channels = 1,
                         .frequency = 8000};
    }

    // Members are destroyed in reverse order, so the backend goes first, while its log, the sink
    // and the clip files still exist.
    ScratchFolder folder;
    CapturingLogSink sink;
    Log log;
    std::unique_ptr<AudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, WavAndOggClipsPlayInRealTimeAndEnd) {
    const AudioClip clips[] = {
        WavClip("Short", 0.2),
        AudioClip{.name = "Tone750ms",
                  .file = std::string(LANTERN_TEST_DIR) + "/Tone750ms.ogg",
                  .lengthSeconds = 0.75f},
    };
    for (const AudioClip& clip : clips) {
        const VoiceId voice = backend->Play(clip, VoiceDef{});
        ASSERT_FALSE(voice.IsNull()) << clip.name << ": " << sink.ErrorsJoined();
        EXPECT_TRUE(backend->IsPlaying(voice)) << clip.name;
        // A timeout comes back as -1, so the check for more than 0 below is what catches a voice
        // that does not end.
        const double waited = WaitUntil(*backend, [&] { return !backend->IsPlaying(voice); });
        EXPECT_GT(waited, 0) << clip.name << " still playing after " << TIMEOUT_SECONDS << " s";
    }
    EXPECT_EQ(sink.lines.size(), 0u);
}

TEST_F(SdlAudioBackendTest, LoopingVoicePlaysUntilStopped) {
    const AudioClip clip = WavClip("Blip", 0.05);
    const VoiceId looping = backend->Play(clip, VoiceDef{.loop = true});
    // Serves as the yardstick: once this single play of the same clip has ended, a voice that
    // ignored the loop flag would have ended too. The sleep then adds four more clip lengths.
    const VoiceId once = backend->Play(clip, VoiceDef{});
    ASSERT_FALSE(looping.IsNull());
    ASSERT_FALSE(once.IsNull());
    ASSERT_GT(WaitUntil(*backend, [&] { return !backend->IsPlaying(once); }), 0);
    SleepSeconds(0.2);
    backend->Advance(0.2f);
    EXPECT_TRUE(backend->IsPlaying(looping));
    backend->Stop(looping);
    EXPECT_FALSE(backend->IsPlaying(looping));
}

TEST_F(SdlAudioBackendTest, IdOfAnEndedVoiceNeverTouchesTheVoiceReusingItsChannel) {
    const AudioClip shortClip = WavClip("Short", 0.05);
    const AudioClip loopClip = WavClip("Loop", 0.1);
    // A channel can be freed in two ways, by the clip running out or by Stop, and an old id must
    // go stale in both.
    for (const bool endsByItself : {true, false}) {
        const VoiceId old = backend->Play(shortClip, VoiceDef{});
        ASSERT_FALSE(old.IsNull());
        if (endsByItself) {
            ASSERT_GT(WaitUntil(*backend, [&] { return !backend->IsPlaying(old); }), 0);
        } else {
            backend->Stop(old);
        }
        const VoiceId reused = backend->Play(loopClip, VoiceDef{.loop = true});
        // Both ids carry the same index, so the comparison below passes only if the id also holds
        // something that changes with each use.
        ASSERT_EQ(reused.index, old.index) << "the freed channel is taken again";
        EXPECT_NE(reused, old);
        EXPECT_FALSE(backend->IsPlaying(old));
        backend->SetVolume(old, 0);
        backend->Stop(old);
        EXPECT_TRUE(backend->IsPlaying(reused)) << (endsByItself ? "ended" : "stopped");
        // Frees the channel again, so the second round also starts with nothing playing.
        backend->Stop(reused);
    }
}

TEST_F(SdlAudioBackendTest, EveryChannelBusyRefusesPlayUntilStopAllFreesThem) {
    const AudioClip clip = WavClip("Hum", 0.1);
    // Mixes valid volumes with negative, too large and NaN ones. Voice 5 starts with NaN and is
    // then set to 0; voice 4 starts with 2 and is set to NaN. None of them may make Play refuse.
    const float volumes[] = {0, 0.5f, 1, -1, 2, NAN};
    std::vector<VoiceId> voices;
    for (int i = 0; i < SdlAudioBackend::CHANNEL_COUNT; ++i) {
        voices.push_back(backend->Play(clip, VoiceDef{.loop = true, .volume = volumes[i % 6]}));
        ASSERT_FALSE(voices.back().IsNull()) << i;
        backend->SetVolume(voices.back(), volumes[(i + 1) % 6]);
    }
    // All voices loop, so no channel can free itself in the meantime and the refusal does not
    // depend on timing.
    EXPECT_TRUE(backend->Play(clip, VoiceDef{}).IsNull());
    backend->StopAll();
    for (const VoiceId voice : voices) {
        EXPECT_FALSE(backend->IsPlaying(voice));
    }
    const VoiceId after = backend->Play(clip, VoiceDef{.loop = true});
    EXPECT_TRUE(backend->IsPlaying(after));
}

TEST_F(SdlAudioBackendTest, UndecodableFileIsReportedOnceAndNotPlayed) {
    const AudioClip broken{.name = "Broken", .file = folder.Write("Broken.wav", "not a sound at all")};
    EXPECT_TRUE(backend->Play(broken, VoiceDef{}).IsNull());
    // The second attempt must fail as well, but without adding another error to the log.
    EXPECT_TRUE(backend->Play(broken, VoiceDef{}).IsNull());
    ASSERT_EQ(sink.CountErrors(), 1);
    EXPECT_TRUE(sink.Contains("Broken.wav: cannot be decoded")) << sink.ErrorsJoined();
}

TEST(SdlAudioBackendOpenTest, WithoutAUsableDeviceItPlaysSilentlyAndSaysSoOnce) {
    struct Case {
        const char* driver;
        bool deviceTaken;
    };
    // Two ways to end up without a device: a driver name SDL does not know, and a dummy device
    // that another backend already holds.
    const Case cases[] = {{"no-such-driver", false}, {"dummy", true}};
    for (const Case& c : cases) {
        CapturingLogSink sink;
        Log log;
        log.SetSink(&sink);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::unique_ptr<AudioBackend> owner = c.deviceTaken ? SdlAudioBackend::OpenSdlAudio(log) : nullptr;
        // Drops whatever the first opening logged, so the count of one below covers the second
        // opening alone.
        sink.lines.clear();
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        const std::unique_ptr<AudioBackend> backend = SdlAudioBackend::OpenSdlAudio(log);
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr) << c.driver;
        ASSERT_EQ(sink.lines.size(), 1u) << c.driver;
        const std::string& line = sink.lines[0].text;
        EXPECT_EQ(sink.lines[0].level, LogLevel::Info);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind("No sound device (", 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("); playing silently")) << line;
    }
}

} // namespace
} // namespace lantern
