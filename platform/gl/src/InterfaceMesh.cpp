/*
 * Collects interface shapes as plain triangles and records which stretch of vertices uses which
 * texture. Each shape first goes through Extend, which opens or grows a run, and then through Push
 * once per corner, so the run counts match the vertex list.
 */
#include "InterfaceMesh.h"

#include <cmath>

namespace lantern {

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

InterfaceMesh::Vertex Tint(Color color) {
    InterfaceMesh::Vertex tint;
    tint.r = ToByte(color.r);
    tint.g = ToByte(color.g);
    tint.b = ToByte(color.b);
    tint.a = ToByte(color.a);
    return tint;
}

} // namespace

void InterfaceMesh::Clear() {
    vertices.clear();
    runs.clear();
}

void InterfaceMesh::AddQuad(const GlTexture* texture, Vec2 low, Vec2 high, Vec2 uvLow, Vec2 uvHigh,
                            Color color) {
    Extend(texture, 6);
    Vertex tint = Tint(color);
    Vec2 lowHigh{low.x, high.y};
    Vec2 highLow{high.x, low.y};
    // Two triangles sharing the low-high diagonal, both counter-clockwise while `low` is below and
    // left of `high`.
    Push(low, uvLow, tint);
    Push(highLow, {uvHigh.x, uvLow.y}, tint);
    Push(high, uvHigh, tint);
    Push(low, uvLow, tint);
    Push(high, uvHigh, tint);
    Push(lowHigh, {uvLow.x, uvHigh.y}, tint);
}

void InterfaceMesh::AddTriangle(const GlTexture* texture, const Vec2 (&corners)[3], const Vec2 (&uvs)[3],
                                Color color) {
    Extend(texture, 3);
    Vertex tint = Tint(color);
    for (int i = 0; i < 3; ++i) {
        Push(corners[i], uvs[i], tint);
    }
}

// Must run before the pushes, because a new run starts at the current vertex count. A quad and a
// triangle with one texture, then a quad with another, give runs (first 0, count 9) and (first 9,
// count 6).
void InterfaceMesh::Extend(const GlTexture* texture, int vertexCount) {
    if (runs.empty() || runs.back().texture != texture) {
        runs.push_back(Run{.texture = texture, .first = static_cast<int>(vertices.size()), .count = 0});
    }
    runs.back().count += vertexCount;
}

void InterfaceMesh::Push(Vec2 corner, Vec2 uv, const Vertex& tint) {
    Vertex vertex = tint;
    vertex.x = corner.x;
    vertex.y = corner.y;
    vertex.s = uv.x;
    vertex.t = uv.y;
    vertices.push_back(vertex);
}

} // namespace lantern
