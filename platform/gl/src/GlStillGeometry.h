#pragma once

#include "GlMeshCache.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "gl/GlFrameStats.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lantern {

class GlFrustum;
class GlTexture;
class Renderer;
struct Material;

// Opaque renderers that stay still, merged into one mesh per texture whose vertices are already
// placed in the world and carry their renderer's colour and lighting, so that a level's floors,
// walls and furniture cost one draw however many pieces they are made of.
//
// A renderer joins in the STILL_FRAMES-th frame in a row that offers it with the same world
// placement, mesh and look. A member leaves when it is no longer offered (removed, disabled,
// turned transparent), or when it moves, is given another mesh or material, or its material
// changes; one that has left is never taken again, so a renderer that moves now and then stays
// with the instanced draws instead of changing the merged mesh each time. Renderers are told
// apart by their handle, never by their address, which a new renderer may reuse.
//
// Each texture's mesh is cut into squares of the ground CELL_SIZE on a side, by where the middle
// of a piece stands, and a frame draws only the squares whose pieces the camera can see: a level
// bigger than the screen costs the vertices of what shows, not of all of it.
//
// Joining appends the renderer's triangles to its square's mesh and leaving blanks them, so a
// footprint that comes and goes costs its own few vertices, not the level's; the mesh is rebuilt
// from its members only when it must grow or when more of it is blank than drawn. A rebuilt mesh
// draws its highest pieces first and its floors last, and the squares that hold the lowest pieces
// are drawn last.
//
// Each frame: BeginFrame, then Takes for every opaque renderer in drawing order, then EndFrame
// while those renderers still exist, then Draw. Needs a current GL context for its whole life.
class GlStillGeometry {
public:
    // [Units: frames] how long a renderer must stay as it is to join.
    static constexpr int STILL_FRAMES = 30;
    // [Units: world units] the side of a square of merged pieces.
    static constexpr float CELL_SIZE = 8.0f;

    GlStillGeometry() = default;
    ~GlStillGeometry();
    GlStillGeometry(const GlStillGeometry&) = delete;
    GlStillGeometry& operator=(const GlStillGeometry&) = delete;

    void BeginFrame();
    // True when the merged mesh draws `renderer` this frame, so the caller must not. `mesh` is
    // its mesh's upload, `material` what it shows (opaque) and `texture` that material's picture.
    bool Takes(const Renderer& renderer, GlMeshHandle mesh, const Material& material,
               const GlTexture& texture);
    // Lets go of the members not offered this frame and adds the ones that joined.
    void EndFrame();
    // Draws every merged mesh that `frustum` sees, front faces wound clockwise, after `use` has
    // bound its texture and the mesh program that draws it.
    void Draw(GlFrameStats& stats, const GlFrustum& frustum,
              const std::function<void(const GlTexture&)>& use) const;

private:
    // What is known of one renderer, filed under its handle's index.
    struct Record {
        HandleId id;
        // Valid only in the frame `seenFrame`.
        const Renderer* renderer = nullptr;
        uint64_t stamp = 0;
        GlMeshHandle mesh;
        const Material* material = nullptr;
        Color color;
        bool lit = true;
        const GlTexture* texture = nullptr;
        int stillFrames = 0;
        uint64_t seenFrame = 0;
        bool member = false;
        // Was a member once: drawn instanced for the rest of its life.
        bool left = false;
        // A member's group, and its triangles in the group's index buffer:
        // [firstIndex, firstIndex + indexCount).
        int group = -1;
        int firstIndex = 0;
        int indexCount = 0;
        // [Units: world units] the box around a member's placed vertices.
        Vec3 low;
        Vec3 high;
    };

    // The merged mesh of one texture in one square. Its buffers hold `capacity` vertices and
    // indices; the first `vertexCount` and `indexCount` are written, `blankIndices` of those
    // indices blanked. `low` and `high` hold every member's box since the last rebuild, and
    // `lowestTop` the top of its lowest member.
    struct Group {
        const GlTexture* texture = nullptr;
        int cellX = 0;
        int cellZ = 0;
        Vec3 low;
        Vec3 high;
        float lowestTop = 0;
        // False until a member's box is in `low` and `high`.
        bool bounded = false;
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int vertexCapacity = 0;
        int indexCapacity = 0;
        int vertexCount = 0;
        int indexCount = 0;
        int blankIndices = 0;
    };

    // Indices of a member that left, to be blanked at EndFrame.
    struct Blank {
        int group = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    // A member on its way into a rebuilt mesh: [Units: world units] the height of its highest point.
    struct Piece {
        float top = 0;
        uint32_t index = 0;
    };

    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
        float lit;
    };

    Record& RecordOf(const Renderer& renderer);
    bool Unchanged(const Record& record, const Renderer& renderer, GlMeshHandle mesh,
                   const Material& material, const GlTexture& texture) const;
    void Remember(Record& record, const Renderer& renderer, GlMeshHandle mesh, const Material& material,
                  const GlTexture& texture);
    void Join(uint32_t index);
    void Leave(Record& record);
    static void Measure(Record& record);
    int GroupFor(const Record& record);
    int MakeGroup(const GlTexture* texture, int cellX, int cellZ);
    static void Enclose(Group& group, const Record& record);
    void AddJoined(int group);
    void ApplyBlanks(int group);
    void Rebuild(int group);
    void Place(Record& record, int vertexBase, int indexBase);
    void Upload(Group& group, int vertexOffset, int indexOffset);

    uint64_t frame = 0;
    std::vector<Record> records;
    // Indices into `records` of the members, in the order they were offered last frame, and
    // of the ones offered and joined this frame.
    std::vector<uint32_t> members;
    std::vector<uint32_t> offered;
    std::vector<uint32_t> joined;
    std::vector<Blank> blanks;
    std::vector<Group> groups;
    // Indices into `groups`, the squares with the highest lowest piece first.
    std::vector<int> drawOrder;
    // Set when a square's lowest piece may have changed, so that drawOrder is sorted again.
    bool reorder = false;
    // Kept between uses so that a steady frame allocates nothing.
    std::vector<Piece> byHeight;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

} // namespace lantern
