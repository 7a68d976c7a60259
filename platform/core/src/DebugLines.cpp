/*
 * Collects debug lines for one frame: DrawLine appends, OnFrameBegin empties the list, and
 * DebugLinesOf adds the system to the engine on first use.
 */
#include "core/DebugLines.h"

#include "core/Engine.h"

namespace lantern {

void DebugLines::DrawLine(Vec3 from, Vec3 to, Color color) {
    lines.push_back({from, to, color});
}

void DebugLines::OnFrameBegin(Engine& engine) {
    lines.clear();
}

DebugLines& DebugLinesOf(Engine& engine) {
    if (DebugLines* existing = engine.GetSystem<DebugLines>(); existing != nullptr) {
        return *existing;
    }
    return *engine.AddSystem(std::make_unique<DebugLines>());
}

} // namespace lantern
