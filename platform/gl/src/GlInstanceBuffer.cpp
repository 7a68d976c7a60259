#include "GlInstanceBuffer.h"

#include "GlApi.h"

#include <algorithm>
#include <cstddef>

namespace lantern {

namespace {

void InstanceAttribute(int location, int components, size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(static_cast<GLuint>(location), 1);
}

} // namespace

GlInstanceBuffer::GlInstanceBuffer() {
    glGenBuffers(1, &buffer);
}

GlInstanceBuffer::~GlInstanceBuffer() {
    glDeleteBuffers(1, &buffer);
}

void GlInstanceBuffer::Upload(const std::vector<GlInstance>& instances) {
    if (instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const long bytes = static_cast<long>(instances.size() * sizeof(GlInstance));
    capacity = std::max(bytes, capacity * (bytes > capacity ? 2 : 1));
    // A fresh store every frame lets the driver keep the last frame's instances for draws still
    // in flight instead of waiting for them; the store's size only grows.
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlInstanceBuffer::Point(int first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t base = static_cast<size_t>(first) * sizeof(GlInstance);
    for (int column = 0; column < 4; ++column) {
        InstanceAttribute(INSTANCE_MODEL_LOCATION + column, 4,
                          base + offsetof(GlInstance, model) + column * 4 * sizeof(float));
    }
    for (int column = 0; column < 3; ++column) {
        InstanceAttribute(INSTANCE_NORMAL_LOCATION + column, 3,
                          base + offsetof(GlInstance, normal) + column * 3 * sizeof(float));
    }
    InstanceAttribute(INSTANCE_COLOR_LOCATION, 4, base + offsetof(GlInstance, color));
    InstanceAttribute(INSTANCE_LIT_LOCATION, 1, base + offsetof(GlInstance, lit));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace lantern
