#pragma once

#include "audio/AudioBackend.h"
#include "core/Log.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace lantern {

// Plays clips on the sound device: each clip's file (WAV or Ogg) is decoded on its first play
// and kept for later plays; every voice has a device channel of its own. Only one can own the
// device at a time.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int CHANNEL_COUNT = 32;

    // Opens the default device (44100 Hz, stereo). Without a usable device it reports so in one
    // information line and returns a silent backend that keeps time instead. Clips that cannot
    // be decoded are reported to `log`, which must outlive the backend.
    static std::unique_ptr<AudioBackend> OpenSdlAudio(Log& log);

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    // A null id also when every channel is busy.
    VoiceId Play(const AudioClip& clip, const VoiceDef& def) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    // The device keeps its own time; this only frees the channels whose sound has ended.
    void Advance(float unscaledSeconds) override;
    void SetPaused(bool paused) override;

private:
    struct DecodedClip;
    struct Channel {
        uint32_t generation = 0;
        bool busy = false;
    };

    explicit SdlAudioBackend(Log& log);

    const DecodedClip& Decode(const AudioClip& clip);
    // The channel the voice still plays on, or -1 once it has ended, was stopped or is stale.
    int ChannelOf(VoiceId voice) const;
    void FreeEndedChannels();

    Log& log;
    std::array<Channel, CHANNEL_COUNT> channels;
    // By clip file; a file that failed to decode stays here too, so it is reported once.
    std::map<std::string, std::unique_ptr<DecodedClip>> decoded;
};

} // namespace lantern
