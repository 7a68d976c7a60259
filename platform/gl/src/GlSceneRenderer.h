#pragma once

#include "GlInstanceBuffer.h"
#include "GlMatrix.h"
#include "GlMeshCache.h"
#include "GlOverlayBatch.h"
#include "GlProgram.h"
#include "GlSceneShaders.h"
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

// Draws the 3D world: opaque meshes grouped by texture and mesh, every copy of one mesh in one
// draw, blob shadows, transparent meshes from far to near, particle bursts, then debug lines. It expects a
// cleared frame with depth and leaves depth testing, culling and depth writes off, blending on (source alpha,
// one minus source alpha), for whatever draws over it.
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

    void Gather(const RenderScene& scene, const GlSceneCamera& camera);
    void SortItems();
    Pass AddBatches(const std::vector<int>& order);
    void DrawBatches(Pass pass, const GlSceneCamera& camera, const GlSceneLights& lights,
                     GlFrameStats& stats);

    GlSceneLook look;
    // Indexed by the number of spot lights it lights with.
    std::array<std::unique_ptr<GlProgram>, MAX_SPOT_LIGHTS + 1> meshPrograms;
    std::unique_ptr<GlProgram> overlayProgram;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlOverlayBatch overlays;
    GlInstanceBuffer instanceBuffer;
    // Kept between frames so that a steady frame allocates nothing.
    std::vector<DrawItem> items;
    std::vector<int> opaque;
    std::vector<int> transparent;
    std::vector<Batch> batches;
    std::vector<GlInstance> instances;
};

} // namespace lantern
