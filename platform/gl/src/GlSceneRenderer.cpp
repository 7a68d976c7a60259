#include "GlSceneRenderer.h"

#include "GlApi.h"
#include "GlSceneCamera.h"
#include "GlSceneLights.h"
#include "GlSceneOverlays.h"
#include "GlSceneShaders.h"
#include "core/Engine.h"
#include "render/Material.h"
#include "render/RenderScene.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

// What a renderer without a material shows.
const Material& DefaultMaterial() {
    // One shared instance, so that items without a material have the same address and group
    // together when sorted.
    static const Material material;
    return material;
}

float LargestStretch(Vec3 scale) {
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

// Whether any of a mesh placed by `model` can show in the frame.
bool Seen(const GlFrustum& frustum, const Mat4& model, Vec3 scale, const GlMeshBuffers& buffers) {
    return frustum.SeesSphere(model.TransformPoint(buffers.center), buffers.radius * LargestStretch(scale));
}

void UseViewProjection(const GlProgram& program, const GlSceneCamera& camera) {
    // Uniform calls write to the program in use, so this must come first. The matrix is already
    // column-major, hence no transpose.
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, camera.viewProjection.m);
}

void DrawOverlayTriangles(const GlOverlayBatch& batch, GlOverlayBatch::Range range, GlFrameStats& stats) {
    if (range.count == 0) {
        return;
    }
    batch.DrawTriangles(range);
    stats.drawCalls += 1;
    stats.triangles += range.count / 3;
}

} // namespace

std::unique_ptr<GlSceneRenderer> GlSceneRenderer::Create(ContentLibrary* content, Log& log, GlSceneLook look,
                                                         std::string& error) {
    std::unique_ptr<GlSceneRenderer> renderer(new GlSceneRenderer(content, log, look));
    for (int spots = 0; spots <= MAX_SPOT_LIGHTS; ++spots) {
        for (const bool textured : {false, true}) {
            const std::string fragment = MeshFragmentShader(spots, textured);
            std::unique_ptr<GlProgram>& program =
                (textured ? renderer->texturedPrograms : renderer->plainPrograms)[spots];
            program = GlProgram::Compile(MESH_VERTEX_SHADER, fragment.c_str(), error);
            if (program == nullptr) {
                error = "3D mesh shader: " + error;
                return nullptr;
            }
            program->Use();
            glUniform1i(program->Uniform("uTexture"), 0);
        }
    }
    renderer->overlayProgram = GlProgram::Compile(OVERLAY_VERTEX_SHADER, OVERLAY_FRAGMENT_SHADER, error);
    if (renderer->overlayProgram == nullptr) {
        error = "3D overlay shader: " + error;
        return nullptr;
    }
    return renderer;
}

GlSceneRenderer::GlSceneRenderer(ContentLibrary* content, Log& log, GlSceneLook look)
    : look(look), textures(content, log) {}

void GlSceneRenderer::Gather(const RenderScene& scene, const GlSceneCamera& camera,
                             const GlFrustum& frustum) {
    items.clear();
    opaque.clear();
    transparent.clear();
    meshes.ReleaseExpired();
    still.BeginFrame();
    for (const Renderer* renderer : scene.renderers) {
        const GlMeshHandle mesh = meshes.Acquire(renderer->mesh);
        if (mesh.IsNull()) {
            continue;
        }
        const Material* material = renderer->materials.empty() ? nullptr : renderer->materials.front().get();
        if (material == nullptr) {
            material = &DefaultMaterial();
        }
        const GlTexture& texture = textures.Find(material->texture);
        if (!material->transparent && still.Takes(*renderer, mesh, *material, texture)) {
            continue;
        }
        const Transform& transform = renderer->GetTransform();
        const Vec3 scale = transform.WorldScale();
        if (IsFlat(scale)) {
            continue;
        }
        const Vec3 position = transform.Position();
        const Quat rotation = transform.Rotation();
        const Mat4 model = ModelMatrix(position, rotation, scale);
        if (!Seen(frustum, model, scale, *meshes.Resolve(mesh))) {
            continue;
        }
        DrawItem item;
        const Mat3 normal = NormalMatrix(rotation, scale);
        std::copy(std::begin(model.m), std::end(model.m), item.instance.model);
        std::copy(std::begin(normal.m), std::end(normal.m), item.instance.normal);
        const Color color = material->color;
        item.instance.color[0] = color.r;
        item.instance.color[1] = color.g;
        item.instance.color[2] = color.b;
        item.instance.color[3] = material->transparent ? color.a : 1.0f;
        item.instance.lit = material->lit ? 1.0f : 0.0f;
        item.texture = &texture;
        item.mesh = mesh;
        item.mirrored = scale.x * scale.y * scale.z < 0;
        if (material->transparent) {
            item.distance = (position - camera.eye).LengthSquared();
            transparent.push_back(static_cast<int>(items.size()));
        } else {
            opaque.push_back(static_cast<int>(items.size()));
        }
        items.push_back(item);
    }
    still.EndFrame();
}

void GlSceneRenderer::SortItems() {
    // Opaque: texture binds cost most, then vertex arrays; copies of one mesh come together.
    std::sort(opaque.begin(), opaque.end(), [this](int a, int b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.texture != y.texture) {
            return x.texture->Id() < y.texture->Id();
        }
        if (x.mesh.index != y.mesh.index) {
            return x.mesh.index < y.mesh.index;
        }
        return x.mirrored < y.mirrored;
    });
    // Transparent: far to near, so that nearer surfaces blend over farther ones.
    std::sort(transparent.begin(), transparent.end(),
              [this](int a, int b) { return items[a].distance > items[b].distance; });
}

GlSceneRenderer::Pass GlSceneRenderer::AddBatches(const std::vector<int>& order) {
    Pass pass{batches.size(), batches.size()};
    for (int index : order) {
        const DrawItem& item = items[index];
        // Copies of one draw are drawn in their order, so joining neighbours keeps the order of
        // blending too.
        const bool joins = batches.size() > pass.first && batches.back().texture == item.texture &&
                           batches.back().mesh == item.mesh && batches.back().mirrored == item.mirrored;
        if (!joins) {
            batches.push_back(
                {item.texture, item.mesh, item.mirrored, static_cast<int>(instances.size()), 0});
        }
        instances.push_back(item.instance);
        ++batches.back().instanceCount;
    }
    pass.end = batches.size();
    return pass;
}

GlSceneRenderer::MeshPrograms GlSceneRenderer::PrepareMeshPrograms(const GlSceneCamera& camera,
                                                                   const GlSceneLights& lights) const {
    const MeshPrograms programs{plainPrograms[lights.spotCount].get(),
                                texturedPrograms[lights.spotCount].get()};
    for (const GlProgram* program : {programs.plain, programs.textured}) {
        UseViewProjection(*program, camera);
        ApplyLights(*program, lights);
    }
    return programs;
}

void GlSceneRenderer::UseForTexture(const MeshPrograms& programs, const GlTexture& texture) {
    const GlProgram* program = &texture == &textures.White() ? programs.plain : programs.textured;
    if (program != usedProgram) {
        program->Use();
        usedProgram = program;
    }
    if (&texture != boundTexture) {
        texture.Bind(0);
        boundTexture = &texture;
    }
}

void GlSceneRenderer::DrawBatches(Pass pass, const MeshPrograms& programs, GlFrameStats& stats) {
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (size_t i = pass.first; i < pass.end; ++i) {
        const Batch& batch = batches[i];
        const GlMeshBuffers* buffers = meshes.Resolve(batch.mesh);
        if (buffers == nullptr) {
            continue;
        }
        UseForTexture(programs, *batch.texture);
        if (batch.mirrored != mirrored) {
            // Outward faces wind clockwise on screen: the view flips the world's handedness.
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            mirrored = batch.mirrored;
        }
        glBindVertexArray(buffers->vertexArray);
        instanceBuffer.Point(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr,
                                batch.instanceCount);
        stats.drawCalls += 1;
        stats.triangles += buffers->indexCount / 3 * batch.instanceCount;
    }
    glFrontFace(GL_CW);
}

void GlSceneRenderer::Draw(Engine& engine, int width, int height, GlFrameStats& stats) {
    const GlSceneCamera camera =
        FindSceneCamera(engine, static_cast<float>(width) / static_cast<float>(height));
    const GlFrustum frustum(camera.viewProjection);
    const RenderScene& scene = GatherRenderScene(engine);
    Gather(scene, camera, frustum);
    SortItems();
    batches.clear();
    instances.clear();
    const Pass opaquePass = AddBatches(opaque);
    const Pass transparentPass = AddBatches(transparent);
    instanceBuffer.Upload(instances);
    const GlSceneLights lights = CollectLights(scene, camera.eye, look.skyAmbient, look.groundAmbient);
    const GlSceneOverlays overlay = BuildOverlays(engine, scene, camera, overlays);
    overlays.Upload();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const MeshPrograms programs = PrepareMeshPrograms(camera, lights);
    usedProgram = nullptr;
    boundTexture = nullptr;
    glFrontFace(GL_CW);
    still.Draw(stats, frustum,
               [this, &programs](const GlTexture& texture) { UseForTexture(programs, texture); });
    DrawBatches(opaquePass, programs, stats);

    // Everything after the opaque pass blends and leaves the depth buffer as the opaque pass wrote it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    UseViewProjection(*overlayProgram, camera);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    DrawOverlayTriangles(overlays, overlay.shadows, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (transparentPass.first != transparentPass.end) {
        glEnable(GL_CULL_FACE);
        usedProgram = nullptr;
        boundTexture = nullptr;
        DrawBatches(transparentPass, programs, stats);
        glDisable(GL_CULL_FACE);
    }

    UseViewProjection(*overlayProgram, camera);
    DrawOverlayTriangles(overlays, overlay.particles, stats);
    // Diagnostics show through walls.
    glDisable(GL_DEPTH_TEST);
    if (overlay.lines.count > 0) {
        overlays.DrawLines(overlay.lines);
        stats.drawCalls += 1;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace lantern
