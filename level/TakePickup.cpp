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

namespace {

// Whether the spin leaves everything but the picture as it was: it turns about one of the
// pickup's own axes, and every collision volume of the pickup is a sphere on the pickup itself
// whose centre lies on that axis, so it fills the same space at every turn.
bool SpinOnlyShows(const WorldObject& pickup, Vec3 eulerDegrees) {
    const int turningAxes =
        (eulerDegrees.x != 0 ? 1 : 0) + (eulerDegrees.y != 0 ? 1 : 0) + (eulerDegrees.z != 0 ? 1 : 0);
    if (turningAxes != 1) {
        return false;
    }
    const Vec3 axis = eulerDegrees.x != 0   ? Vec3{1, 0, 0}
                      : eulerDegrees.y != 0 ? Vec3{0, 1, 0}
                                            : Vec3{0, 0, 1};
    for (const Collider* volume : pickup.FindComponentsInTree<Collider>(true)) {
        const ColliderShape shape = volume->Shape();
        if (&volume->Object() != &pickup || shape.kind != ShapeKind::Sphere ||
            Cross(shape.center, axis) != Vec3::Zero()) {
            return false;
        }
    }
    return true;
}

} // namespace

void StartPickupSpin(Component& pickup, Vec3 eulerDegrees, float seconds) {
    // A cycle of no length would restart without end inside one frame.
    if (seconds > 0) {
        TweenRotateBy(
            pickup.Object(), eulerDegrees, seconds,
            {.ease = Ease::Linear, .loops = -1, .looksOnly = SpinOnlyShows(pickup.Object(), eulerDegrees)});
    }
}

} // namespace lantern
