#include "services/SoundManager.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "prefs/PreferenceStore.h"
#include "services/Services.h"

namespace lantern {

void SoundManager::OnCreate() {
    // A second copy of the start-up objects thus removes all of itself.
    isDuplicate = !Services::ClaimSingleInstance(*this, *Object().Root());
}

void SoundManager::OnDestroy() {
    Services::Release(*this);
}

void SoundManager::OnStart() {
    if (isDuplicate) {
        return;
    }
    if (mainMix == nullptr) {
        GetLog().Error("SoundManager: no mixer is set; the sound switches cannot mute anything");
    }
    if (!musicSource) {
        AudioSource* music = AddSource("Music");
        music->loop = true;
        musicSource = music;
        if (!musicClips.empty() && musicClips[0] != nullptr) {
            music->clip = musicClips[0];
            music->Play();
        } else {
            GetLog().Info("SoundManager: no music clip to start with; the music stays silent");
        }
    }
    PreferenceStore& store = Services::Preferences(GetEngine());
    isSFXOn = store.GetInt(SFXPrefString, 1) == 1;
    isMusicOn = store.GetInt(MusicPrefString, 1) == 1;
    ApplyVolume("SFXVol", isSFXOn, onSFXVol);
    ApplyVolume("MusicVol", isMusicOn, onMusicVol);
}

AudioSource* SoundManager::AddSource(const std::string& group) {
    AudioSource* source = Object().AddComponent<AudioSource>();
    source->SetOutput(mainMix, group);
    return source;
}

void SoundManager::ApplyVolume(const std::string& parameter, bool isOn, float onVolume) {
    if (mainMix != nullptr && !mainMix->SetFloat(parameter, isOn ? onVolume : OFF_VOLUME)) {
        GetLog().Error("SoundManager: the mixer exposes no parameter '" + parameter + "'");
    }
}

void SoundManager::StoreSwitch(const std::string& key, bool isOn) {
    Services::Preferences(GetEngine()).SetInt(key, isOn ? 1 : 0);
}

bool SoundManager::TurnOnOffSFX() {
    TurnOnOffSFX(!isSFXOn);
    return isSFXOn;
}

bool SoundManager::TurnOnOffMusic() {
    TurnOnOffMusic(!isMusicOn);
    return isMusicOn;
}

void SoundManager::TurnOnOffSFX(bool IsOn) {
    isSFXOn = IsOn;
    StoreSwitch(SFXPrefString, isSFXOn);
    ApplyVolume("SFXVol", isSFXOn, onSFXVol);
}

void SoundManager::TurnOnOffMusic(bool IsOn) {
    isMusicOn = IsOn;
    StoreSwitch(MusicPrefString, isMusicOn);
    ApplyVolume("MusicVol", isMusicOn, onMusicVol);
}

AudioSource* SoundManager::GetAudioSource() {
    for (const Ref<AudioSource>& pooled : sourcePool) {
        if (AudioSource* source = pooled.Get(); source != nullptr && !source->IsPlaying()) {
            return source;
        }
    }
    AudioSource* source = AddSource("SFX");
    sourcePool.push_back(source);
    return source;
}

void SoundManager::PlayButtonSFX() {
    // Without a click clip (none set, or its file is missing, which loading reported) the
    // click is simply not heard.
    if (!sfxClips.empty() && sfxClips[0] != nullptr) {
        PlaySFX(0);
    }
}

AudioSource* SoundManager::PlaySFX(int sfxId, bool IsLoop) {
    if (sfxId < 0 || sfxId >= static_cast<int>(sfxClips.size()) || sfxClips[sfxId] == nullptr) {
        GetLog().Error("SoundManager: no effect clip " + std::to_string(sfxId));
        return nullptr;
    }
    AudioSource* source = GetAudioSource();
    source->clip = sfxClips[sfxId];
    source->loop = IsLoop;
    source->Play();
    return source;
}

void SoundManager::ChangeBGM(int musicId) {
    AudioSource* music = musicSource.Get();
    if (music == nullptr || musicId < 0 || musicId >= static_cast<int>(musicClips.size()) ||
        musicClips[musicId] == nullptr) {
        GetLog().Error("SoundManager: no music clip " + std::to_string(musicId));
        return;
    }
    music->clip = musicClips[musicId];
    music->loop = true;
    music->Play();
}

void SoundManager::Describe(TypeBuilder<SoundManager>& type) {
    type.Name("SoundManager")
        .Field("mainMix", &SoundManager::mainMix)
        .Field("musicSource", &SoundManager::musicSource)
        .Field("sfxClips", &SoundManager::sfxClips)
        .Field("musicClips", &SoundManager::musicClips)
        .Field("onSFXVol", &SoundManager::onSFXVol)
        .Field("onMusicVol", &SoundManager::onMusicVol)
        .State(&SoundManager::sourcePool)
        .State(&SoundManager::isMusicOn)
        .State(&SoundManager::isSFXOn)
        .State(&SoundManager::isDuplicate);
}

} // namespace lantern
