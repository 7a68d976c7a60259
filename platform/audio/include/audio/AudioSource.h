#pragma once

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

// A sound emitter on an object: plays its clip (looping or once) and one-shots over it, sent
// through a mixer group. Needs the audio system (InstallAudio).
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // [Units: linear gain, Limit: 0 to 1]
    float volume = 1;
    // Starts `clip` each time the source becomes active and enabled.
    bool playOnEnable = false;
    // Where the sound goes: the first group of `mixer` matching `outputGroup` (see
    // AudioMixer::FindMatchingGroups). Without a mixer the sound goes straight to the device; a
    // group name that matches nothing is reported and silent, so it cannot slip past a mute.
    std::shared_ptr<AudioMixer> mixer;
    std::string outputGroup;

    // Starts `clip` from its beginning, replacing what the clip was playing; one-shots go on.
    void Play();
    // [Limit: volumeScale 0 to 1] plays `oneShot` once over whatever the source plays.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Silences the clip and every one-shot.
    void Stop();
    // True while the clip or any one-shot is still sounding.
    bool IsPlaying() const;
    void SetOutput(std::shared_ptr<AudioMixer> newMixer, std::string groupName);
    // [Units: linear gain] `volume` times the output group's effective volume.
    float OutputVolume() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        VoiceId voice;
        float volumeScale = 1;
    };
    // What the output volume was last worked out from; not `known` until it has been, and again
    // once a sound starts.
    struct FollowedOutput {
        bool known = false;
        const AudioMixer* mixer = nullptr;
        uint32_t revision = 0;
        float volume = -1;
        std::string group;
    };

    AudioBackend* Backend();
    const AudioBackend* Backend() const;
    bool CanPlay(const char* operation);
    int OutputGroupIndex() const;
    // Lists the source as sounding, its output to be worked out anew.
    void StartedSound();
    // Called by the audio system once a frame while the source sounds: drops the voices that
    // ended and, when the volume, the output or the mixer changed, sets the new output volume
    // on the rest. False once nothing is left sounding.
    bool FollowOutput();

    VoiceId voice;
    std::vector<OneShot> oneShots;
    bool reportedMissingGroup = false;
    // Listed with the audio system as sounding.
    bool listedSounding = false;
    FollowedOutput followed;
};

} // namespace lantern
