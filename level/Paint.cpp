#include "level/Paint.h"

#include "audio/AudioSource.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
#include "level/FootPrint.h"
#include "physics/Collider.h"
#include "rules/GameConfig.h"

namespace lantern {

void Paint::OnCreate() {
    audioSource = GetComponent<AudioSource>();
}

void Paint::OnTriggerEnter(Collider& other) {
    WorldObject& hider = other.Object();
    if (hider.Layer() != GameConfig::GetHiderLayer()) {
        return;
    }
    if (hider.GetComponent<FootPrint>() != nullptr) {
        return;
    }
    hider.AddComponent<FootPrint>()->StartSpawnFootSprint(footPrintPrefab, duration);
    if (audioSource.IsValid()) {
        audioSource->PlayOneShot(paintSound);
    }
}

void Paint::Describe(TypeBuilder<Paint>& type) {
    type.Name("Paint")
        .Field("footPrintPrefab", &Paint::footPrintPrefab)
        .Field("duration", &Paint::duration)
        .Field("paintSound", &Paint::paintSound)
        .State(&Paint::audioSource);
}

} // namespace lantern
