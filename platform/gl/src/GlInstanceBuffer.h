#pragma once

#include <vector>

namespace lantern {

// What one drawn copy of a mesh carries besides the mesh: where it is, how its normals turn,
// its colour and whether the lights shade it. The mesh shader reads these as attributes that
// advance once per copy, so every copy of one mesh with one texture is a single draw.
struct GlInstance {
    // Column-major, as GL reads matrices.
    float model[16];
    float normal[9];
    float color[4];
    float lit = 1;
};

// The attribute locations of GlInstance in the mesh shader, after the mesh's own 0, 1 and 2.
constexpr int INSTANCE_MODEL_LOCATION = 3;
constexpr int INSTANCE_NORMAL_LOCATION = 7;
constexpr int INSTANCE_COLOR_LOCATION = 10;
constexpr int INSTANCE_LIT_LOCATION = 11;

// One frame's instances in one GL buffer. Upload replaces them; Point sets the instance
// attributes of the vertex array that is bound so that its instance 0 is `first`.
class GlInstanceBuffer {
public:
    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void Upload(const std::vector<GlInstance>& instances);
    // [Limit: 0 <= first < the uploaded count]
    void Point(int first) const;

private:
    unsigned buffer = 0;
    long capacity = 0;
};

} // namespace lantern
