#include "camera/CameraTypes.h"

#include "camera/CameraControls.h"
#include "core/Engine.h"

namespace lantern {

void InstallCameraTypes(Engine& engine) {
    engine.Types().Register<CameraControls>();
}

} // namespace lantern
