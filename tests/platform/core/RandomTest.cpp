#include "core/Random.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace lantern {
namespace {

// Returns two values for each count, an integer and a float in turn, so both kinds of draw take
// part in the comparison. Integers below 1000 are exact as floats.
std::vector<float> Draw(Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(static_cast<float>(random.RandomInt(0, 1000)));
        values.push_back(random.RandomFloat(-1, 1));
    }
    return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(7);
    Random b(7);
    Random other(8);
    std::vector<float> first = Draw(a, 50);
    EXPECT_EQ(first, Draw(b, 50));
    EXPECT_NE(first, Draw(other, 50));

    a.SetSeed(7);
    EXPECT_EQ(Draw(a, 50), first) << "reseeding starts the sequence over";

    Engine engine(EngineDef{.seed = 7});
    EXPECT_EQ(Draw(engine.GetRandom(), 50), first)
        << "the engine's generator takes the seed of its definition";

    Random zero(0);
    std::set<uint32_t> distinct;
    for (int i = 0; i < 100; ++i) {
        distinct.insert(zero.NextU32());
    }
    // Leaves room for a few repeats among the 100 draws, but not for a generator stuck at zero.
    EXPECT_GT(distinct.size(), 95u) << "seed 0 is as good as any";
}

TEST(RandomTest, IntegersFallInTheHalfOpenRange) {
    struct Case {
        int min;
        int max;
    };
    // The range from INT_MIN to INT_MAX is wider than an int can count, and the one from -5 to -4
    // holds only -5.
    const Case cases[] = {{0, 2}, {-3, 3}, {10, 17}, {INT_MIN, INT_MAX}, {-5, -4}};
    Random random(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            int value = random.RandomInt(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The difference is taken as long long, because INT_MAX - INT_MIN overflows an int. Only
        // the small ranges, at most 7 wide, can be expected to hit both ends in 2000 draws.
        if (static_cast<long long>(c.max) - c.min < 100) {
            EXPECT_EQ(lowest, c.min);
            EXPECT_EQ(highest, c.max - 1);
        }
    }
}

TEST(RandomTest, FloatsFallInTheClosedRange) {
    Random random(3);
    // Both start values lie outside the range on the far side, so the first draw replaces them.
    float lowest = 10;
    float highest = -10;
    for (int i = 0; i < 5000; ++i) {
        float value = random.RandomFloat(-2.5f, 4);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // With a range 6.5 wide, about 77 of the 5000 draws should fall into the last 0.1 at each end.
    EXPECT_LT(lowest, -2.4f);
    EXPECT_GT(highest, 3.9f);
}

TEST(RandomTest, TheTopDrawGivesExactlyMaxEvenWhereRoundingWouldPassIt) {
    // The sixth draw of this seed is the largest the float mapping can see; with ends of
    // opposite signs, min + (max - min) * 1 rounds one step above max.
    const float min = -6.03797007f;
    const float max = 5.56778431f;
    Random random(155668);
    for (int i = 0; i < 5; ++i) {
        random.NextU32();
    }
    EXPECT_EQ(random.RandomFloat(min, max), max);
}

TEST(RandomTest, EmptyRangesGiveTheMinimum) {
    Random random(5);
    EXPECT_EQ(random.RandomInt(4, 4), 4);
    // Bounds in the wrong order count as empty too; they are not swapped.
    EXPECT_EQ(random.RandomInt(9, 2), 9);
    EXPECT_EQ(random.RandomFloat(1.5f, 1.5f), 1.5f);
}

} // namespace
} // namespace lantern
