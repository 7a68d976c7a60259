#pragma once

namespace lantern {

class Engine;

// The player-data component types, and the loaders of the skin catalogue and the level list
// when the engine has a content library (install it first).
void InstallDataTypes(Engine& engine);

} // namespace lantern
