#include "demo/DemoWanderer.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "nav/NavAgent.h"
#include "nav/NavWorld.h"

namespace lantern {

void DemoWanderer::OnStart() {
    agent = GetComponent<NavAgent>();
    // A random first rest keeps several wanderers from setting off together.
    restLeft = GetRandom().RandomFloat(0, restSeconds);
}

void DemoWanderer::OnFrame() {
    if (!agent.IsValid()) {
        return;
    }
    if (walking) {
        // The test is strict, so an arrivalDistance of 0 would never count as arrived.
        if (Distance(GetTransform().Position(), agent->Destination()) < arrivalDistance) {
            walking = false;
            restLeft = restSeconds;
        }
        return;
    }
    restLeft -= GetTime().DeltaTime();
    if (restLeft <= 0) {
        PickDestination();
    }
}

void DemoWanderer::PickDestination() {
    NavWorld* nav = GetEngine().GetSystem<NavWorld>();
    Vec3 point;
    if (nav == nullptr || !nav->RandomPoint(GetRandom(), point)) {
        // No walk mesh yet: try again after another rest.
        restLeft = restSeconds;
        return;
    }
    agent->SetDestination(point);
    walking = true;
}

void DemoWanderer::Describe(TypeBuilder<DemoWanderer>& type) {
    type.Name("DemoWanderer")
        .Field("arrivalDistance", &DemoWanderer::arrivalDistance)
        .Field("restSeconds", &DemoWanderer::restSeconds)
        .State(&DemoWanderer::agent)
        .State(&DemoWanderer::restLeft)
        .State(&DemoWanderer::walking);
}

} // namespace lantern
