#pragma once

namespace lantern {

class Engine;

// Registers the characters and the vision cone, so content can name them.
void InstallCharactersTypes(Engine& engine);

} // namespace lantern
