#pragma once

#include "audio/AudioBackend.h"

#include <vector>

namespace lantern {

// A backend without a device that keeps time like one: a voice plays for its clip's length of
// the unscaled time handed to Advance, a looping voice until it is stopped.
class NullAudioBackend : public AudioBackend {
public:
    VoiceId Play(const AudioClip& clip, const VoiceDef& def) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void Advance(float unscaledSeconds) override;
    void SetPaused(bool isPaused) override { paused = isPaused; }
    bool IsPaused() const { return paused; }

    // [Units: linear gain] the volume last set on each playing voice, oldest slot first.
    std::vector<float> PlayingVolumes() const;
    int PlayingCount() const { return static_cast<int>(PlayingVolumes().size()); }

private:
    struct Voice {
        uint32_t generation = 0;
        bool playing = false;
        bool loop = false;
        double elapsed = 0;
        double length = 0;
        float volume = 0;
    };

    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);

    // Slot 0 stays unused so that a zero index is no voice.
    std::vector<Voice> voices{1};
    bool paused = false;
};

} // namespace lantern
