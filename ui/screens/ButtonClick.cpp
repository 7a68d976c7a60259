#include "ui/screens/ButtonClick.h"

#include "services/SoundManager.h"

namespace lantern {

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Ins.Get(); sound != nullptr) {
        sound->PlayButtonSFX();
    }
}

} // namespace lantern
