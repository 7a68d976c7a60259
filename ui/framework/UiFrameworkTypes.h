#pragma once

namespace lantern {

class Engine;

// The screen framework's component types.
void InstallUiFrameworkTypes(Engine& engine);

} // namespace lantern
