#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "services/Services.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

class AudioMixer;
class AudioSource;
struct AudioClip;

// Plays the interface click, other effects and the background music, and holds the two sound
// switches, which it stores between runs. A switch sets its exposed mixer volume to its
// on-level or to -80 dB; nothing is stopped, so muted sounds go on silently.
class SoundManager : public Component {
public:
    static void Describe(TypeBuilder<SoundManager>& type);
    // [Units: dB] the level of a switched-off parameter.
    static constexpr float OFF_VOLUME = -80.0f;
    static inline const std::string SFXPrefString = "IsSFXOn";
    static inline const std::string MusicPrefString = "IsMusicOn";

    // The live instance; empty when there is none. Screens check it before asking for a click.
    static constexpr ServiceRef<SoundManager> Ins{};

    // With the groups "Music" and "SFX" and the parameters "MusicVol" and "SFXVol".
    std::shared_ptr<AudioMixer> mainMix;
    // Effect sources, reused; the pool only grows, to the most effects heard at once.
    std::vector<Ref<AudioSource>> sourcePool;
    // Made at start when the content sets none.
    Ref<AudioSource> musicSource;
    // Effect clips by index; 0 is the button click.
    std::vector<std::shared_ptr<AudioClip>> sfxClips;
    // Music clips by index; 0 starts at launch.
    std::vector<std::shared_ptr<AudioClip>> musicClips;
    // [Units: dB, Limit: -80 to 20] the effects volume when on.
    float onSFXVol = 0.0f;
    // [Units: dB, Limit: -80 to 20] the music volume when on.
    float onMusicVol = -10.0f;

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSFXOn() const { return isSFXOn; }
    // Each stores the switch as 1 or 0 and sets its mixer volume; the toggles return the new value.
    bool TurnOnOffSFX();
    bool TurnOnOffMusic();
    void TurnOnOffSFX(bool IsOn);
    void TurnOnOffMusic(bool IsOn);

    // A pooled source that is not playing, or a new one routed to "SFX".
    AudioSource* GetAudioSource();
    void PlayButtonSFX();
    // Plays effect clip `sfxId` and returns its source, so that a loop can be stopped; nullptr
    // (after an error line) when there is no such clip.
    AudioSource* PlaySFX(int sfxId, bool IsLoop = false);
    // Switches the music to clip `musicId`, looping, from its start.
    void ChangeBGM(int musicId);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    AudioSource* AddSource(const std::string& group);
    void ApplyVolume(const std::string& parameter, bool isOn, float onVolume);
    void StoreSwitch(const std::string& key, bool isOn);

    bool isMusicOn = true;
    bool isSFXOn = true;
    // A second copy removes itself and does no start-up work.
    bool isDuplicate = false;
};

} // namespace lantern
