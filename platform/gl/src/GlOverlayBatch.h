#pragma once

#include "core/Math.h"

#include <vector>

namespace lantern {

// Vertices rebuilt every frame (particles, blob shadows, debug lines), uploaded in one go and
// drawn in ranges. The vertex list is cleared, not freed, so a steady frame allocates nothing.
class GlOverlayBatch {
public:
    struct Range {
        int first = 0;
        int count = 0;
    };

    GlOverlayBatch();
    ~GlOverlayBatch();
    GlOverlayBatch(const GlOverlayBatch&) = delete;
    GlOverlayBatch& operator=(const GlOverlayBatch&) = delete;

    void Clear() { vertices.clear(); }
    // The number of vertices added so far: the start of the next range.
    int Size() const { return static_cast<int>(vertices.size()); }
    // A soft disc on the square centre ± halfA ± halfB (world vectors), as two triangles.
    void AddQuad(Vec3 centre, Vec3 halfA, Vec3 halfB, Color color);
    void AddLine(Vec3 from, Vec3 to, Color color);
    // [Units: world units, radians] a flat fan of triangles from `apex` about the unit vector
    // `forward` in the ground plane, `halfAngle` to either side and `radius` long: evenly
    // `color`, with a band along its rim twice as opaque.
    void AddFan(Vec3 apex, Vec3 forward, float halfAngle, float radius, Color color);
    // Sends this frame's vertices to the GPU; call once after adding, before drawing.
    void Upload();
    void DrawTriangles(Range range) const;
    void DrawLines(Range range) const;

private:
    struct Vertex {
        float position[3];
        float corner[2];
        float color[4];
    };

    void Add(Vec3 position, float cornerX, float cornerY, Color color);

    std::vector<Vertex> vertices;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    // Bytes the GPU buffer holds; it grows and stays grown.
    long capacity = 0;
};

} // namespace lantern
