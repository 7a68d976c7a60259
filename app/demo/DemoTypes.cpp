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

void RegisterDemoTypes(TypeRegistry& types) {
    types.Add<DemoWanderer>("DemoWanderer")
        .Field("arrivalDistance", &DemoWanderer::arrivalDistance)
        .Field("restSeconds", &DemoWanderer::restSeconds);
    types.Add<DemoSweeper>("DemoSweeper")
        .Field("sweepAngle", &DemoSweeper::sweepAngle)
        .Field("sweepSpeed", &DemoSweeper::sweepSpeed)
        .Field("rayNumber", &DemoSweeper::rayNumber)
        .Field("mask", &DemoSweeper::mask);
    types.Add<DemoSpinner>("DemoSpinner").Field("period", &DemoSpinner::period);
    types.Add<DemoOverlay>("DemoOverlay")
        .Field("button", &DemoOverlay::button)
        .Field("fillBar", &DemoOverlay::fillBar)
        .Field("label", &DemoOverlay::label)
        .Field("sound", &DemoOverlay::sound)
        .Field("click", &DemoOverlay::click);
    types.Add<DemoStickMover>("DemoStickMover")
        .Field("joystick", &DemoStickMover::joystick)
        .Field("speed", &DemoStickMover::speed);
    types.Add<DemoTint>("DemoTint").Field("material", &DemoTint::material).Field("part", &DemoTint::part);
}

} // namespace lantern
