#include "services/ServicesTypes.h"

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"

namespace lantern {

void InstallServicesTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<AdManager>();
    types.Register<SoundManager>();
}

} // namespace lantern
