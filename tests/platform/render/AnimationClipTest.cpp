/*
 * Checks three steps of keyframe animation: blending between keys, turning elapsed time into clip
 * time, and loading clips from JSON. The first two tests pass keys and clips built in memory
 * straight to SampleKeys and ClipTime. The last two write JSON into a scratch folder and hand it
 * to LoadAnimationClip, which returns either a clip or null with a message in the error string.
 */
#include "render/AnimationClip.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(AnimationClipTest, KeysAreBlendedBetweenAndHeldOutside) {
    const std::vector<Vec3Key> keys = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {3, {2, 4, 0}}};
    struct Case {
        float time;
        Vec3 value;
    };
    // Time 2 is halfway between the keys at 1 and 3, so y is half of 4. Times -1 and 5 lie outside
    // the keys and take the first and the last value.
    const Case cases[] = {
        {-1, {0, 0, 0}}, {0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {2, 0, 0}},
        {2, {2, 2, 0}},  {3, {2, 4, 0}}, {5, {2, 4, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NearlyEqual(SampleKeys(keys, c.time), c.value)) << "t = " << c.time;
    }
    // With a single key there is no pair to blend, so its value holds even at time 0, before the
    // key at 2.
    EXPECT_TRUE(NearlyEqual(SampleKeys(std::vector<Vec3Key>{{2, {1, 1, 1}}}, 0), Vec3{1, 1, 1}));

    const std::vector<QuatKey> turns = {{0, Quat::Identity()}, {1, Quat::Euler({0, 90, 0})}};
    EXPECT_LT(AngleBetween(SampleKeys(turns, 0.5f), Quat::Euler({0, 45, 0})), 0.01f);
    EXPECT_LT(AngleBetween(SampleKeys(turns, 4), Quat::Euler({0, 90, 0})), 0.01f);
}

TEST(AnimationClipTest, LoopingClipsWrapAndOthersHoldTheirEnd) {
    AnimationClip looping{.length = 2, .loop = true};
    AnimationClip once{.length = 2, .loop = false};
    AnimationClip empty{.length = 0, .loop = true};
    struct Case {
        const AnimationClip* clip;
        double elapsed;
        float time;
    };
    // For the looping clip, 7 s is three full rounds of 2 s plus 1, and exactly 2 is already the
    // start of the next round. The looping clip of length 0 must give 0, where a plain remainder
    // by its length would be NaN.
    const Case cases[] = {
        {&looping, 0, 0},   {&looping, 0.5, 0.5f}, {&looping, 2, 0}, {&looping, 7, 1},
        {&once, 0.5, 0.5f}, {&once, 2, 2},         {&once, 7, 2},    {&empty, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ClipTime(*c.clip, c.elapsed), c.time, 1e-6)
            << "loop " << c.clip->loop << " at " << c.elapsed;
    }
}

TEST(AnimationClipTest, LoadsTracksAndTakesItsLengthFromTheLastKey) {
    ScratchFolder folder;
    std::string file = folder.Write("Wave.json", R"({ "loop": true, "tracks": [
        { "path": "Arm", "rotation": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, 90] } ] },
        { "scale": [ { "time": 1.25, "value": [1, 2, 1] } ] } ] })");
    std::string error;
    auto clip = LoadAnimationClip(AssetFile{"anim/Wave.json", file}, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name, "Wave");
    EXPECT_TRUE(clip->loop);
    // The JSON states no length. The latest key of all tracks counts: 1.25 in the second track,
    // not 0.5 in the first.
    EXPECT_FLOAT_EQ(clip->length, 1.25f);
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].path, "Arm");
    EXPECT_LT(AngleBetween(clip->tracks[0].rotation[1].value, Quat::Euler({0, 0, 90})), 0.01f);
    EXPECT_EQ(clip->tracks[1].path, "") << "a track without a path moves the animating object";
}

TEST(AnimationClipTest, BadClipFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({ "loop": true })", "field 'tracks'"},
        {R"({ "tracks": [], "length": -1 })", "field 'length'"},
        {R"({ "tracks": [], "lop": true })", "field 'lop': unknown"},
        {R"({ "tracks": [ { "path": "A", "position": [ { "time": 1, "value": [0, 0, 0] },
                                                        { "time": 0.5, "value": [0, 0, 0] } ] } ] })",
         "track 0 field 'position' key 1: times must be 0 or more and increase"},
        {R"({ "tracks": [ {}, { "rotation": [ { "time": 0, "value": [0, 90] } ] } ] })",
         "track 1 field 'rotation' key 0: expected"},
        {R"({ "tracks": [ { "path": "A", "scales": [] } ] })", "track 0 field 'scales': unknown"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string file = folder.Write("Bad.json", c.json);
        std::string error;
        EXPECT_EQ(LoadAnimationClip(AssetFile{"anim/Bad.json", file}, error), nullptr) << c.json;
        // The message starts with the path on disk, not with the asset path "anim/Bad.json".
        // Tracks and keys are counted from 0 in it, so times 1 and then 0.5 put the blame on key
        // 1.
        EXPECT_NE(error.find(file + ": " + c.fragment), std::string::npos) << error;
    }
}

} // namespace
} // namespace lantern
