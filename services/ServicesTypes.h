#pragma once

namespace lantern {

class Engine;

// The services' component types.
void InstallServicesTypes(Engine& engine);

} // namespace lantern
