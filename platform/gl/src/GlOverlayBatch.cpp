#include "GlOverlayBatch.h"

#include "GlApi.h"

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
    // The overlay's soft fade reaches a third of the colour here, so the rim still reads.
    constexpr float RIM = 0.75f;
    auto rim = [&](int step, Vec3& point, float& cornerX, float& cornerY) {
        const float angle = -halfAngle + 2 * halfAngle * static_cast<float>(step) / SEGMENTS;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turned about +Y within the ground plane.
        const Vec3 direction{forward.x * c + forward.z * s, 0, forward.z * c - forward.x * s};
        point = apex + direction * radius;
        cornerX = RIM * c;
        cornerY = RIM * s;
    };
    for (int step = 0; step < SEGMENTS; ++step) {
        Vec3 a;
        Vec3 b;
        float ax = 0, ay = 0, bx = 0, by = 0;
        rim(step, a, ax, ay);
        rim(step + 1, b, bx, by);
        Add(apex, 0, 0, color);
        Add(a, ax, ay, color);
        Add(b, bx, by, color);
    }
}

void GlOverlayBatch::AddLine(Vec3 from, Vec3 to, Color color) {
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
