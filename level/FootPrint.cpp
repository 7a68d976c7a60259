#include "level/FootPrint.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace lantern {

void FootPrint::StartSpawnFootSprint(TemplateRef footPrint, float duration) {
    StartRoutine(SpawnFootPrint(std::move(footPrint), duration));
}

Routine FootPrint::SpawnFootPrint(TemplateRef footPrint, float duration) {
    co_await WaitSeconds(FIRST_PRINT_DELAY);
    Invoke("DestroyFootPrint", duration);
    bool isLeft = true;
    while (true) {
        DropPrint(footPrint, isLeft, duration);
        isLeft = !isLeft;
        co_await WaitSeconds(PRINT_INTERVAL);
    }
}

void FootPrint::DropPrint(const TemplateRef& footPrint, bool isLeft, float duration) {
    // A pond without a print template still paints; it just leaves nothing to see.
    if (!footPrint.IsValid()) {
        return;
    }
    Transform& hider = GetTransform();
    WorldObject* print = GetEngine().Spawn(
        footPrint, SpawnPlacement{.position = hider.Position(), .rotation = hider.Rotation()});
    if (print == nullptr) {
        return;
    }
    // One foot shows per print: the left print hides child 1, the right one child 0.
    if (WorldObject* otherFoot = print->Child(isLeft ? 1 : 0); otherFoot != nullptr) {
        otherFoot->SetActive(false);
    }
    GetEngine().Destroy(print, duration);
}

void FootPrint::DestroyFootPrint() {
    StopAllRoutines();
    GetEngine().Destroy(this);
}

void FootPrint::Describe(TypeBuilder<FootPrint>& type) {
    type.Name("FootPrint").Method("DestroyFootPrint", &FootPrint::DestroyFootPrint);
}

} // namespace lantern
