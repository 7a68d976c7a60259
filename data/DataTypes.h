#pragma once

namespace lantern {

class Engine;

// The player-data component types, and the skin catalogue's loader when the engine has a
// content library (install it first).
void InstallDataTypes(Engine& engine);

} // namespace lantern
