#include "tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lantern {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// Mid-point values of the standard curves, worked out by hand from their definitions.
const std::vector<EaseCase> EASES = {
    {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},    {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},     {Ease::OutBounce, 0.765625f}, {Ease::InSine, 0.2928932f},
    {Ease::OutSine, 0.7071068f}, {Ease::InOutSine, 0.5f},      {Ease::OutElastic, 1.015625f},
};

TEST(EaseTest, EveryEaseStartsAtZeroPassesItsMidPointAndEndsAtOne) {
    for (const EaseCase& c : EASES) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
        // Progress outside 0..1 is held at the ends.
        EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 2.0f), 1.0f);
    }
}

TEST(EaseTest, BackEasesSwingPastTheirEndsByTheStandardOvershoot) {
    float highestOut = 0;
    float lowestIn = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        highestOut = std::max(highestOut, ApplyEase(Ease::OutBack, t));
        lowestIn = std::min(lowestIn, ApplyEase(Ease::InBack, t));
    }
    // With overshoot 1.70158 the swing peaks 10% beyond the end.
    EXPECT_NEAR(highestOut, 1.1f, 1e-3f);
    EXPECT_NEAR(lowestIn, -0.1f, 1e-3f);
}

} // namespace
} // namespace lantern
