#pragma once

#include "core/Math.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lantern {

class Mesh;

// Names one uploaded mesh: a slot index (0 is null) and the slot's generation, which grows each
// time the slot is freed, so a handle kept past its mesh's upload no longer resolves.
struct GlMeshHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    bool operator==(const GlMeshHandle&) const = default;
};

// What a draw needs of an uploaded mesh.
struct GlMeshBuffers {
    unsigned vertexArray = 0;
    int indexCount = 0;
    // [Units: the mesh's own] a sphere around every vertex, for leaving out meshes the camera
    // does not see.
    Vec3 center;
    float radius = 0;
};

// GPU copies of mesh assets, uploaded once per asset into static buffers. Entries are keyed by
// the asset's address but remember the asset weakly: once the asset is gone its address may be
// reused by another mesh, so an entry whose asset has expired is never handed out again, and
// ReleaseExpired frees its buffers.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's upload, made now if it has none. Null for a null mesh or one without triangles.
    GlMeshHandle Acquire(const std::shared_ptr<Mesh>& mesh);
    // nullptr when the handle is null or stale, or its mesh no longer exists.
    const GlMeshBuffers* Resolve(GlMeshHandle handle) const;
    bool IsValid(GlMeshHandle handle) const { return Resolve(handle) != nullptr; }
    // Frees the uploads of meshes that no longer exist.
    void ReleaseExpired();
    // Meshes uploaded now.
    int Count() const { return liveCount; }

private:
    struct Slot {
        std::weak_ptr<Mesh> asset;
        // The address the entry is filed under; only compared, never followed.
        const Mesh* key = nullptr;
        GlMeshBuffers buffers;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        uint32_t generation = 1;
        bool used = false;
    };

    uint32_t TakeSlot();
    void FreeSlot(uint32_t index);

    // Slot 0 is never used so that index 0 can be the null handle.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> freeSlots;
    std::unordered_map<const Mesh*, uint32_t> byAsset;
    int liveCount = 0;
};

} // namespace lantern
