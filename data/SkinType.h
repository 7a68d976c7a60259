#pragma once

namespace lantern {

// The role a skin is for; it selects the catalogue list, the unlock record and its key.
enum class SkinType { Seeker = 0, Hider = 1 };

} // namespace lantern
