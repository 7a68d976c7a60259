#pragma once

namespace lantern {

class Engine;

// Registers the camera director, so content can name it.
void InstallCameraTypes(Engine& engine);

} // namespace lantern
