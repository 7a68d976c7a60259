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
    types.Register<DemoWanderer>();
    types.Register<DemoSweeper>();
    types.Register<DemoSpinner>();
    types.Register<DemoOverlay>();
    types.Register<DemoStickMover>();
    types.Register<DemoTint>();
}

} // namespace lantern
