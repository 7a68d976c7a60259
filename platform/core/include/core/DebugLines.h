#pragma once

#include "core/EngineSystem.h"
#include "core/Math.h"

#include <vector>

namespace lantern {

class Engine;

// One diagnostic line segment in world space.
struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

// Diagnostic lines drawn for one frame. Lines drawn during a frame stay readable until the
// next frame begins, so a renderer drawing at the end of the frame and a test reading after
// Tick both see them; they have no effect on play.
class DebugLines : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Drawing; }
    // [Units: world units] a segment shown until the next frame begins.
    void DrawLine(Vec3 from, Vec3 to, Color color);
    const std::vector<DebugLine>& Lines() const { return lines; }

    void OnFrameBegin(Engine& engine) override;

private:
    // Cleared, not freed, each frame: drawing allocates nothing once the list has grown.
    std::vector<DebugLine> lines;
};

// The engine's debug lines, added to the engine on first use.
DebugLines& DebugLinesOf(Engine& engine);

} // namespace lantern
