#pragma once

namespace lantern {

class TypeRegistry;

// Registers the demo level's components so its scene can use them.
void RegisterDemoTypes(TypeRegistry& types);

} // namespace lantern
