#include "demo/DemoTypes.h"

#include "audio/AudioSource.h"
#include "core/TypeRegistry.h"
#include "demo/DemoOverlay.h"
#include "demo/DemoSpinner.h"
#include "demo/DemoStickMover.h"
#include "demo/DemoSweeper.h"
#include "demo/DemoTint.h"
#include "demo/DemoWanderer.h"
#include "interface/Button.h"
#include "interface/FloatingJoystick.h"
#include "interface/Image.h"
#include "interface/TextLabel.h"
#include "render/Material.h"

namespace lantern {

void DemoWanderer::Describe(TypeBuilder<DemoWanderer>& type) {
    type.Name("DemoWanderer");
    type.Field("arrivalDistance", &DemoWanderer::arrivalDistance)
        .Field("restSeconds", &DemoWanderer::restSeconds)
        .State(&DemoWanderer::agent)
        .State(&DemoWanderer::restLeft)
        .State(&DemoWanderer::walking);
}

void DemoSweeper::Describe(TypeBuilder<DemoSweeper>& type) {
    type.Name("DemoSweeper");
    type.Field("sweepAngle", &DemoSweeper::sweepAngle)
        .Field("sweepSpeed", &DemoSweeper::sweepSpeed)
        .Field("rayNumber", &DemoSweeper::rayNumber)
        .Field("mask", &DemoSweeper::mask)
        .State(&DemoSweeper::light)
        .State(&DemoSweeper::heading)
        .State(&DemoSweeper::direction)
        .State(&DemoSweeper::startYaw);
}

void DemoSpinner::Describe(TypeBuilder<DemoSpinner>& type) {
    type.Name("DemoSpinner");
    type.Field("period", &DemoSpinner::period);
}

void DemoOverlay::Describe(TypeBuilder<DemoOverlay>& type) {
    type.Name("DemoOverlay");
    type.Field("button", &DemoOverlay::button)
        .Field("fillBar", &DemoOverlay::fillBar)
        .Field("label", &DemoOverlay::label)
        .Field("sound", &DemoOverlay::sound)
        .Field("click", &DemoOverlay::click)
        .State(&DemoOverlay::clickSubscription)
        .State(&DemoOverlay::clicks);
}

void DemoStickMover::Describe(TypeBuilder<DemoStickMover>& type) {
    type.Name("DemoStickMover");
    type.Field("joystick", &DemoStickMover::joystick).Field("speed", &DemoStickMover::speed);
}

void DemoTint::Describe(TypeBuilder<DemoTint>& type) {
    type.Name("DemoTint");
    type.Field("material", &DemoTint::material).Field("part", &DemoTint::part);
}

void RegisterDemoTypes(TypeRegistry& types) {
    types.Register<DemoWanderer>();
    types.Register<DemoSweeper>();
    types.Register<DemoSpinner>();
    types.Register<DemoOverlay>();
    types.Register<DemoStickMover>();
    types.Register<DemoTint>();
}

} // namespace lantern
