#include "level/TakePickup.h"

#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "physics/Collider.h"
#include "render/BlobShadow.h"
#include "render/Renderer.h"
#include "tween/TransformTweens.h"

namespace lantern {

void TakePickup(Component& pickup, const TemplateRef& burst) {
    WorldObject& object = pickup.Object();
    if (burst.IsValid()) {
        pickup.GetEngine().Spawn(burst, SpawnPlacement{.position = object.GetTransform().Position(),
                                                       .rotation = Quat::Identity()});
    }
    for (Renderer* renderer : object.FindComponentsInTree<Renderer>(true)) {
        renderer->SetEnabled(false);
    }
    // A shadow left on the floor would still show where the pickup was.
    for (BlobShadow* shadow : object.FindComponentsInTree<BlobShadow>(true)) {
        shadow->SetEnabled(false);
    }
    for (Collider* volume : object.FindComponentsInTree<Collider>(true)) {
        if (volume->isTrigger) {
            volume->SetEnabled(false);
        }
    }
    if (auto* sound = object.GetComponent<AudioSource>(); sound != nullptr) {
        sound->Play();
    }
}

void StartPickupSpin(Component& pickup, Vec3 eulerDegrees, float seconds) {
    // A cycle of no length would restart without end inside one frame.
    if (seconds > 0) {
        TweenRotateBy(pickup.Object(), eulerDegrees, seconds, {.ease = Ease::Linear, .loops = -1});
    }
}

} // namespace lantern
