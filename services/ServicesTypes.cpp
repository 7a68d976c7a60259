#include "services/ServicesTypes.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"

namespace lantern {

void InstallServicesTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Add<AdManager>("AdManager");
    types.Add<SoundManager>("SoundManager")
        .Field("mainMix", &SoundManager::mainMix)
        .Field("musicSource", &SoundManager::musicSource)
        .Field("sfxClips", &SoundManager::sfxClips)
        .Field("musicClips", &SoundManager::musicClips)
        .Field("onSFXVol", &SoundManager::onSFXVol)
        .Field("onMusicVol", &SoundManager::onMusicVol);
}

} // namespace lantern
