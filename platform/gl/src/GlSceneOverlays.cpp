#include "GlSceneOverlays.h"

#include "GlParticleBurst.h"
#include "GlSceneCamera.h"
#include "core/Engine.h"
#include "render/BlobShadow.h"
#include "render/ParticleEffect.h"
#include "render/RenderScene.h"
#include "render/SpotLight.h"

#include <algorithm>

namespace lantern {

namespace {

// [Units: world units] how far a shadow floats above the ground it lies on.
constexpr float SHADOW_LIFT = 0.02f;

void AddShadows(const RenderScene& scene, GlOverlayBatch& batch) {
    for (const BlobShadow* shadow : scene.shadows) {
        if (shadow->radius <= 0) {
            continue;
        }
        const Vec3 centre = shadow->GetTransform().Position() + Vec3{0, SHADOW_LIFT, 0};
        const Color shade{0, 0, 0, Clamp01(shadow->opacity)};
        batch.AddQuad(centre, {shadow->radius, 0, 0}, {0, 0, shadow->radius}, shade);
    }
}

void AddGroundFans(const RenderScene& scene, GlOverlayBatch& batch) {
    for (const SpotLight* spot : scene.spotLights) {
        if (spot->groundFanOpacity <= 0 || spot->range <= 0) {
            continue;
        }
        const Transform& transform = spot->GetTransform();
        Vec3 forward = transform.Forward();
        forward.y = 0;
        if (forward.Length() < 0.001f) {
            // Pointing straight up or down: no direction on the ground to lay the fan along.
            continue;
        }
        const Vec3 apex =
            transform.Position() + Vec3{0, SHADOW_LIFT - std::max(spot->groundFanDrop, 0.0f), 0};
        const float halfAngle = std::clamp(spot->spotAngle, 1.0f, 179.0f) * 0.5f * DEG_TO_RAD;
        Color color = spot->color;
        color.a = Clamp01(spot->groundFanOpacity);
        batch.AddFan(apex, forward.Normalized(), halfAngle, spot->range, color);
    }
}

// The same effect always throws the same burst: its seed comes from its handle.
uint32_t SeedOf(const ParticleEffect& effect) {
    const HandleId id = effect.Id();
    // Mixing in the generation gives handles that share an index different seeds.
    return id.index * 2654435761u ^ id.generation;
}

void AddParticles(const RenderScene& scene, const GlSceneCamera& camera, GlOverlayBatch& batch) {
    for (const ParticleEffect* effect : scene.particles) {
        const Vec3 origin = effect->GetTransform().Position();
        const uint32_t seed = SeedOf(*effect);
        // A negative count passes through the minimum and simply skips the loop.
        const int count = std::min(effect->burstCount, MAX_BURST_PARTICLES);
        for (int i = 0; i < count; ++i) {
            const BurstParticle particle = BurstParticleAt(seed, i, effect->Elapsed(), effect->duration);
            Color color = effect->color;
            color.a *= particle.alpha;
            const float half = particle.size * 0.5f;
            // Spanning the quad with the camera's own axes turns it to face the view. AddQuad
            // takes half edges, so a particle of size 0.2 passes 0.1 each way.
            batch.AddQuad(origin + particle.offset, camera.right * half, camera.up * half, color);
        }
    }
}

void AddLines(const RenderScene& scene, GlOverlayBatch& batch) {
    if (scene.debugLines == nullptr) {
        return;
    }
    for (const DebugLine& line : *scene.debugLines) {
        batch.AddLine(line.from, line.to, line.color);
    }
}

} // namespace

GlSceneOverlays BuildOverlays(const Engine& engine, const RenderScene& scene, const GlSceneCamera& camera,
                              GlOverlayBatch& batch) {
    batch.Clear();
    GlSceneOverlays overlays;
    overlays.shadows.first = batch.Size();
    AddShadows(scene, batch);
    AddGroundFans(scene, batch);
    overlays.shadows.count = batch.Size() - overlays.shadows.first;
    overlays.particles.first = batch.Size();
    AddParticles(scene, camera, batch);
    overlays.particles.count = batch.Size() - overlays.particles.first;
    overlays.lines.first = batch.Size();
    AddLines(scene, batch);
    overlays.lines.count = batch.Size() - overlays.lines.first;
    return overlays;
}

} // namespace lantern
