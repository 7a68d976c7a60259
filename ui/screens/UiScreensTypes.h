#pragma once

namespace lantern {

class Engine;

// The screens' component types.
void InstallUiScreensTypes(Engine& engine);

} // namespace lantern
