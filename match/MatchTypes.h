#pragma once

namespace lantern {

class Engine;

// Registers the match controller and the countdown, so content can name them.
void InstallMatchTypes(Engine& engine);

} // namespace lantern
