#pragma once

namespace lantern {

class Engine;

// The level's component types: props, pickups and the generator.
void InstallLevelTypes(Engine& engine);

} // namespace lantern
