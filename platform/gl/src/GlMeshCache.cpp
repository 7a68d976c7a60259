#include "GlMeshCache.h"

#include "GlApi.h"
#include "render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lantern {

namespace {

// Interleaved: position, normal, texture coordinate.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

std::vector<Vertex> Interleave(const MeshData& data) {
    std::vector<Vertex> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = data.positions[i];
        // Positions set the vertex count. Shorter normal or texture coordinate lists are filled up
        // with straight-up normals and default coordinates, and surplus entries are ignored.
        const Vec3 n = i < data.normals.size() ? data.normals[i] : Vec3::Up();
        const Vec2 uv = i < data.uvs.size() ? data.uvs[i] : Vec2{};
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    return vertices;
}

// The sphere around the box of the positions: not the smallest, but quick and never too small.
void Enclose(const std::vector<Vec3>& positions, GlMeshBuffers& buffers) {
    Vec3 low = positions.front();
    Vec3 high = positions.front();
    for (const Vec3 p : positions) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    buffers.center = (low + high) * 0.5f;
    float radius = 0;
    for (const Vec3 p : positions) {
        radius = std::max(radius, (p - buffers.center).LengthSquared());
    }
    buffers.radius = std::sqrt(radius);
}

void Attribute(GLuint location, int components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

GlMeshCache::~GlMeshCache() {
    for (uint32_t i = 1; i < slots.size(); ++i) {
        if (slots[i].used) {
            FreeSlot(i);
        }
    }
}

GlMeshHandle GlMeshCache::Acquire(const std::shared_ptr<Mesh>& mesh) {
    if (mesh == nullptr) {
        return {};
    }
    if (auto found = byAsset.find(mesh.get()); found != byAsset.end()) {
        Slot& slot = slots[found->second];
        // A live entry at this address is this very mesh: two live assets cannot share one.
        if (!slot.asset.expired()) {
            return {found->second, slot.generation};
        }
        FreeSlot(found->second);
    }
    const MeshData& data = mesh->Data();
    if (data.indices.empty() || data.positions.empty()) {
        return {};
    }
    const std::vector<Vertex> vertices = Interleave(data);
    const uint32_t index = TakeSlot();
    Slot& slot = slots[index];
    glGenVertexArrays(1, &slot.buffers.vertexArray);
    glGenBuffers(1, &slot.vertexBuffer);
    glGenBuffers(1, &slot.indexBuffer);
    glBindVertexArray(slot.buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, offsetof(Vertex, position));
    Attribute(1, 3, offsetof(Vertex, normal));
    Attribute(2, 2, offsetof(Vertex, uv));
    glBindVertexArray(0);
    slot.buffers.indexCount = static_cast<int>(data.indices.size());
    Enclose(data.positions, slot.buffers);
    slot.asset = mesh;
    slot.key = mesh.get();
    byAsset[mesh.get()] = index;
    return {index, slot.generation};
}

const GlMeshBuffers* GlMeshCache::Resolve(GlMeshHandle handle) const {
    if (handle.IsNull() || handle.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[handle.index];
    // The expiry test makes a handle fail as soon as its asset dies, even before ReleaseExpired
    // runs. The returned pointer lasts only until the slot is freed or the vector grows.
    const bool live = slot.used && slot.generation == handle.generation && !slot.asset.expired();
    return live ? &slot.buffers : nullptr;
}

void GlMeshCache::ReleaseExpired() {
    for (uint32_t i = 1; i < slots.size(); ++i) {
        if (slots[i].used && slots[i].asset.expired()) {
            FreeSlot(i);
        }
    }
}

uint32_t GlMeshCache::TakeSlot() {
    uint32_t index = 0;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].used = true;
    liveCount += 1;
    return index;
}

void GlMeshCache::FreeSlot(uint32_t index) {
    Slot& slot = slots[index];
    glDeleteVertexArrays(1, &slot.buffers.vertexArray);
    glDeleteBuffers(1, &slot.vertexBuffer);
    glDeleteBuffers(1, &slot.indexBuffer);
    if (auto found = byAsset.find(slot.key); found != byAsset.end() && found->second == index) {
        byAsset.erase(found);
    }
    // Resetting the slot would put the generation back to 1, so the next value is saved first:
    // generation 3 comes back as 4.
    const uint32_t generation = slot.generation + 1;
    slot = Slot{};
    slot.generation = generation;
    freeSlots.push_back(index);
    liveCount -= 1;
}

} // namespace lantern
