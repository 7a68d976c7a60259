#include "render/ParticleEffect.h"

#include "RenderWorld.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(ParticleEffectTest, PlaysForItsDurationOfScaledTime) {
    struct Case {
        float scale;
        float unscaledSeconds;
    };
    // Scaled time is scale times seconds: 0.5, 0.5 and 0.6, each enough for the duration of 0.5.
    // One frame earlier it is 0.4, 0.45 and 0.4, so the effect must still be playing.
    for (Case c : {Case{1, 0.5f}, Case{0.5f, 1.0f}, Case{2, 0.3f}}) {
        RenderWorld world;
        world.engine.GetTime().SetTimeScale(c.scale);
        auto* dust = world.engine.CreateObject("Dust")->AddComponent<ParticleEffect>();
        dust->duration = 0.5f;
        dust->Play();
        world.Run(c.unscaledSeconds - 0.1f);
        EXPECT_TRUE(dust->IsPlaying()) << "scale " << c.scale;
        world.Run(0.1f);
        EXPECT_FALSE(dust->IsPlaying()) << "scale " << c.scale;
    }
}

TEST(ParticleEffectTest, PauseFreezesStopEndsAndHidingEnds) {
    RenderWorld world;
    auto* dust = world.engine.CreateObject("Dust")->AddComponent<ParticleEffect>();
    dust->Play();
    world.engine.GetTime().SetTimeScale(0);
    world.Run(5);
    EXPECT_TRUE(dust->IsPlaying());
    EXPECT_EQ(dust->Elapsed(), 0);
    dust->Stop();
    EXPECT_FALSE(dust->IsPlaying());

    dust->Play();
    dust->Object().SetActive(false);
    dust->Object().SetActive(true);
    EXPECT_FALSE(dust->IsPlaying()) << "an effect whose object was hidden is over";
    // Set only now, so that the object's return above could not start the effect by itself.
    dust->playOnEnable = true;
    dust->SetEnabled(false);
    dust->SetEnabled(true);
    EXPECT_TRUE(dust->IsPlaying());
}

TEST(ParticleEffectTest, ABurstThatRemovesItselfGoesOnlyWhenItsPlayHasRun) {
    RenderWorld world;
    auto* burst = world.engine.CreateObject("Burst")->AddComponent<ParticleEffect>();
    burst->duration = 0.5f;
    burst->removeWhenDone = true;
    burst->Play();
    auto* kept = world.engine.CreateObject("Kept")->AddComponent<ParticleEffect>();
    kept->duration = 0.5f;
    kept->Play();
    auto* stopped = world.engine.CreateObject("Stopped")->AddComponent<ParticleEffect>();
    stopped->removeWhenDone = true;

    world.engine.GetTime().SetTimeScale(0);
    world.Run(2);
    EXPECT_NE(world.engine.FindByName("Burst"), nullptr) << "a paused burst waits";
    world.engine.GetTime().SetTimeScale(1);
    world.Run(0.4f);
    EXPECT_NE(world.engine.FindByName("Burst"), nullptr);
    world.Run(0.2f);
    EXPECT_EQ(world.engine.FindByName("Burst"), nullptr);
    EXPECT_NE(world.engine.FindByName("Kept"), nullptr);
    EXPECT_NE(world.engine.FindByName("Stopped"), nullptr) << "an effect that never played stays";
}

} // namespace
} // namespace lantern
