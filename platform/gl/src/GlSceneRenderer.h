#pragma once

#include "GlFrustum.h"
#include "GlInstanceBuffer.h"
#include "GlMatrix.h"
#include "GlMeshCache.h"
#include "GlOverlayBatch.h"
#include "GlProgram.h"
#include "GlSceneShaders.h"
#include "GlStillGeometry.h"
#include "GlTextureCache.h"
#include "gl/GlFrameStats.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;
class GlTexture;
class Log;
struct GlSceneCamera;
struct GlSceneLights;
struct Material;
struct RenderScene;

// How the world is lit where no light reaches: light from the sky above and from the ground
// below, mixed by the way a surface faces.
struct GlSceneLook {
    Color skyAmbient;
    Color groundAmbient;
};

// Draws the 3D world: opaque meshes that stay still merged into one mesh per texture and square of
// ground (GlStillGeometry), the other opaque meshes grouped by texture and mesh, every copy of one mesh
// in one draw, blob shadows, transparent meshes from far to near, particle bursts, then debug lines.
// Meshes and squares the camera cannot see are left out. It expects a cleared frame with
// depth and leaves depth testing, culling and depth writes off, blending on (source alpha, one minus source
// alpha), for whatever draws over it.
class GlSceneRenderer {
public:
    // nullptr with `error` set when a shader does not build.
    static std::unique_ptr<GlSceneRenderer> Create(ContentLibrary* content, Log& log, GlSceneLook look,
                                                   std::string& error);

    // [Units: pixels, Limit: > 0] the size of the frame being drawn.
    void Draw(Engine& engine, int width, int height, GlFrameStats& stats);
    const GlMeshCache& Meshes() const { return meshes; }

private:
    struct DrawItem {
        GlInstance instance;
        const GlTexture* texture = nullptr;
        GlMeshHandle mesh;
        // Opaque: nothing; transparent: squared distance to the eye.
        float distance = 0;
        // A negative scale turns the triangles' winding around.
        bool mirrored = false;
    };

    // This frame's mesh programs, their view and lights set: one for surfaces without a picture
    // and one for those with.
    struct MeshPrograms {
        const GlProgram* plain = nullptr;
        const GlProgram* textured = nullptr;
    };

    // Consecutive copies of one mesh with one texture and one winding: one draw.
    struct Batch {
        const GlTexture* texture = nullptr;
        GlMeshHandle mesh;
        bool mirrored = false;
        int firstInstance = 0;
        int instanceCount = 0;
    };

    // A run of batches, [first, end).
    struct Pass {
        size_t first = 0;
        size_t end = 0;
    };

    GlSceneRenderer(ContentLibrary* content, Log& log, GlSceneLook look);

    // This frame's draws of the renderers the camera can see; every opaque one is offered to
    // the merged scenery, seen or not, which keeps its own account of what stays still.
    void Gather(const RenderScene& scene, const GlSceneCamera& camera, const GlFrustum& frustum);
    void SortItems();
    Pass AddBatches(const std::vector<int>& order);
    MeshPrograms PrepareMeshPrograms(const GlSceneCamera& camera, const GlSceneLights& lights) const;
    // Binds `texture` and uses the program that draws it, unless they are in use already.
    void UseForTexture(const MeshPrograms& programs, const GlTexture& texture);
    void DrawBatches(Pass pass, const MeshPrograms& programs, GlFrameStats& stats);

    GlSceneLook look;
    // Indexed by the number of spot lights they light with.
    std::array<std::unique_ptr<GlProgram>, MAX_SPOT_LIGHTS + 1> plainPrograms;
    std::array<std::unique_ptr<GlProgram>, MAX_SPOT_LIGHTS + 1> texturedPrograms;
    // What UseForTexture last bound; reset at the start of each pass.
    const GlProgram* usedProgram = nullptr;
    const GlTexture* boundTexture = nullptr;
    std::unique_ptr<GlProgram> overlayProgram;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlOverlayBatch overlays;
    GlStillGeometry still;
    GlInstanceBuffer instanceBuffer;
    // Kept between frames so that a steady frame allocates nothing.
    std::vector<DrawItem> items;
    std::vector<int> opaque;
    std::vector<int> transparent;
    std::vector<Batch> batches;
    std::vector<GlInstance> instances;
};

} // namespace lantern
