#pragma once

namespace lantern {

class Engine;

// The level's component types (props, pickups, the generator), and the level list's loader when
// the engine has a content library (install it first).
void InstallLevelTypes(Engine& engine);

} // namespace lantern
