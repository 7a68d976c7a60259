#include "GlOverlayBatch.h"

#include "GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lantern {

GlOverlayBatch::GlOverlayBatch() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    vertices.reserve(1024);
}

GlOverlayBatch::~GlOverlayBatch() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void GlOverlayBatch::Add(Vec3 position, float cornerX, float cornerY, Color color) {
    vertices.push_back(
        {{position.x, position.y, position.z}, {cornerX, cornerY}, {color.r, color.g, color.b, color.a}});
}

// Six vertices in two triangles, a-b-c and a-c-d, sharing the diagonal. The corner values run from
// -1 to 1 across the square whatever its size.
void GlOverlayBatch::AddQuad(Vec3 centre, Vec3 halfA, Vec3 halfB, Color color) {
    const Vec3 a = centre - halfA - halfB;
    const Vec3 b = centre + halfA - halfB;
    const Vec3 c = centre + halfA + halfB;
    const Vec3 d = centre - halfA + halfB;
    Add(a, -1, -1, color);
    Add(b, 1, -1, color);
    Add(c, 1, 1, color);
    Add(a, -1, -1, color);
    Add(c, 1, 1, color);
    Add(d, -1, 1, color);
}

void GlOverlayBatch::AddFan(Vec3 apex, Vec3 forward, float halfAngle, float radius, Color color) {
    constexpr int SEGMENTS = 16;
    // [Units: share of the radius] the rim's band. A character's own body hides the fan's
    // apex from a camera behind it, so it is the bold rim that shows how far the fan reaches.
    constexpr float RIM_BAND = 0.14f;
    Color rimColor = color;
    rimColor.a = std::min(1.0f, 2 * color.a);
    auto along = [&](int step, float distance) {
        const float angle = -halfAngle + 2 * halfAngle * static_cast<float>(step) / SEGMENTS;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turned about +Y within the ground plane.
        const Vec3 direction{forward.x * c + forward.z * s, 0, forward.z * c - forward.x * s};
        return apex + direction * distance;
    };
    const float inner = radius * (1 - RIM_BAND);
    // Corners at 0 keep the overlay's soft fade out of it: the fan is evenly its colour.
    for (int step = 0; step < SEGMENTS; ++step) {
        const Vec3 a = along(step, inner);
        const Vec3 b = along(step + 1, inner);
        Add(apex, 0, 0, color);
        Add(a, 0, 0, color);
        Add(b, 0, 0, color);
        const Vec3 outerA = along(step, radius);
        const Vec3 outerB = along(step + 1, radius);
        Add(a, 0, 0, rimColor);
        Add(outerA, 0, 0, rimColor);
        Add(outerB, 0, 0, rimColor);
        Add(a, 0, 0, rimColor);
        Add(outerB, 0, 0, rimColor);
        Add(b, 0, 0, rimColor);
    }
}

void GlOverlayBatch::AddLine(Vec3 from, Vec3 to, Color color) {
    // A line has no square, so both ends carry (0, 0), the centre value of a quad.
    Add(from, 0, 0, color);
    Add(to, 0, 0, color);
}

void GlOverlayBatch::Upload() {
    if (vertices.empty()) {
        return;
    }
    const auto bytes = static_cast<long>(vertices.size() * sizeof(Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (bytes > capacity) {
        // Doubling leaves room to grow. A vertex is nine floats, 36 bytes, so 100 vertices need
        // 3600 bytes and reserve 7200, enough for 200.
        capacity = bytes * 2;
    }
    // A fresh store each frame, so the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
}

void GlOverlayBatch::DrawTriangles(Range range) const {
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
}

void GlOverlayBatch::DrawLines(Range range) const {
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_LINES, range.first, range.count);
}

} // namespace lantern
