/*
 * Samples BurstParticleAt for eight particles at five times and checks that motion and fading
 * depend on its arguments alone. It needs no window, as the function returns plain values.
 */
#include "platform/gl/src/GlParticleBurst.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(GlParticleBurstTest, ParticlesFlyOutwardAndFadeTheSameWayEveryTime) {
    const float duration = 1;
    for (int i = 0; i < 8; ++i) {
        float lastDistance = 0;
        // Just above 1, so that the strict comparison accepts a full alpha of 1 at time 0.
        float lastAlpha = 1.01f;
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const BurstParticle p = BurstParticleAt(7, i, t, duration);
            const BurstParticle again = BurstParticleAt(7, i, t, duration);
            // Exact equality is intended: equal arguments must give the same offset, without
            // hidden random state.
            EXPECT_EQ(p.offset, again.offset);
            EXPECT_GE(p.offset.Length(), lastDistance) << "particle " << i << " at " << t;
            EXPECT_LT(p.alpha, lastAlpha);
            EXPECT_GT(p.size, 0);
            lastDistance = p.offset.Length();
            lastAlpha = p.alpha;
        }
        EXPECT_GT(lastDistance, 0.5f);
        EXPECT_EQ(lastAlpha, 0) << "gone at the end";
        EXPECT_FALSE(NearlyEqual(BurstParticleAt(7, i, 1, duration).offset,
                                 BurstParticleAt(7, i + 1, 1, duration).offset))
            << "each particle has its own direction";
    }
    EXPECT_FALSE(
        NearlyEqual(BurstParticleAt(7, 0, 1, duration).offset, BurstParticleAt(8, 0, 1, duration).offset))
        << "another effect throws another burst";
}

} // namespace
} // namespace lantern
