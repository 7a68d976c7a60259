#pragma once

namespace lantern {

// What one frame cost the GL backend: every draw call issued and the triangles they drew
// (lines and points count as draw calls but add no triangles).
struct GlFrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

} // namespace lantern
