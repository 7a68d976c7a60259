#pragma once

namespace lantern {

class Engine;
class PreferenceStore;

// The store the game's saved values live in. An engine set up without one gets a store in
// memory, with one error line, so the services still run (and nothing is kept).
PreferenceStore& GamePreferences(Engine& engine);

} // namespace lantern
