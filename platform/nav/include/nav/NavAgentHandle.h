#pragma once

#include <cstdint>

namespace lantern {

// An agent of the crowd: a slot index plus a generation. Index 0 is never used, so a zero
// handle is null; a slot's generation grows when its agent leaves the crowd (or the crowd is
// rebuilt by a new bake), so an old handle stops matching instead of naming a newcomer.
struct NavAgentHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    bool operator==(const NavAgentHandle&) const = default;
};

} // namespace lantern
