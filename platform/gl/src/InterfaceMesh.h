#pragma once

#include "core/Math.h"

#include <cstdint>
#include <vector>

namespace lantern {

class GlTexture;

// One frame of interface triangles in drawing order, grouped into runs of consecutive triangles
// that share a texture, so that each run is one draw call. Clearing keeps the storage, so an
// interface that does not grow allocates nothing from frame to frame.
class InterfaceMesh {
public:
    struct Vertex {
        // [Units: px, origin bottom-left, y up]
        float x = 0;
        float y = 0;
        // Texture coordinates; t = 0 is the top row of the texture.
        float s = 0;
        float t = 0;
        uint8_t r = 255;
        uint8_t g = 255;
        uint8_t b = 255;
        uint8_t a = 255;
    };
    struct Run {
        const GlTexture* texture = nullptr;
        int first = 0;
        int count = 0;
    };

    void Clear();
    // [Units: px] a rectangle from corner `low` (texture point `uvLow`) to the opposite corner
    // `high` (texture point `uvHigh`), tinted by `color`.
    void AddQuad(const GlTexture* texture, Vec2 low, Vec2 high, Vec2 uvLow, Vec2 uvHigh, Color color);
    // [Units: px] one triangle, each corner with its texture point.
    void AddTriangle(const GlTexture* texture, const Vec2 (&corners)[3], const Vec2 (&uvs)[3], Color color);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<Run>& Runs() const { return runs; }

private:
    void Extend(const GlTexture* texture, int vertexCount);
    void Push(Vec2 corner, Vec2 uv, const Vertex& tint);

    std::vector<Vertex> vertices;
    std::vector<Run> runs;
};

} // namespace lantern
