#include "SceneWindow.h"

#include "render/BlobShadow.h"
#include "render/SpotLight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace lantern {
namespace {

bool IsRed(Rgb p) {
    return p.r > 200 && p.g < 40 && p.b < 40;
}

// The world is seen with +X right, +Y up and +Z forward, and only the outside of a shape shows.
TEST(GlSceneRendererTest, CameraSeesTheWorldTheRightWayRound) {
    struct Case {
        const char* what;
        Vec3 boxAt;
        int x;
        int y;
        bool red;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 5}, 32, 32, true},
        {"to the right", {1.5f, 0, 5}, 54, 32, true},
        {"to the right, not left", {1.5f, 0, 5}, 10, 32, false},
        {"above", {0, 1.5f, 5}, 32, 10, true},
        {"behind", {0, 0, -5}, 32, 32, false},
        // Seen from inside, every face points away: nothing is drawn.
        {"around the camera", {0, 0, 0}, 32, 32, false},
    };
    for (const Case& c : cases) {
        SceneWindow world;
        if (world.window == nullptr) {
            GTEST_SKIP() << "no GL context: " << world.error;
        }
        world.AddCamera({0, 0, 0}, Vec3::Forward());
        world.AddShape(MeshKind::Box, c.boxAt, MakeMaterial(Color::Red()));
        const PixelImage image = world.Frame();
        EXPECT_EQ(IsRed(PixelAt(image, c.x, c.y)), c.red) << c.what;
    }
}

TEST(GlSceneRendererTest, WithoutACameraTheOriginIsInView) {
    SceneWindow world;
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    world.AddShape(MeshKind::Box, {0, 0, 0}, MakeMaterial(Color::Red()));
    EXPECT_TRUE(IsRed(Centre(world.Frame())));
}

// A white floor seen from above; a spot light straight down over its centre.
struct LitFloor {
    LitFloor() {
        if (world.window == nullptr) {
            return;
        }
        world.AddCamera({0, 10, 0}, {0, -1, 0}, Vec3::Forward());
        world.AddShape(MeshKind::Plane, {0, 0, 0}, MakeMaterial(Color::White(), true), {20, 1, 20});
    }
    SceneWindow world;
};

TEST(GlSceneRendererTest, SpotLightBrightensTheFloorInsideItsCone) {
    LitFloor floor;
    if (floor.world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << floor.world.error;
    }
    const Rgb unlit = Centre(floor.world.Frame());
    WorldObject* lamp = floor.world.engine.CreateObject("Lamp");
    lamp->GetTransform().SetPosition({0, 4, 0});
    lamp->GetTransform().SetRotation(Quat::LookRotation({0, -1, 0}, Vec3::Forward()));
    auto* spot = lamp->AddComponent<SpotLight>();
    spot->spotAngle = 40;
    spot->range = 10;
    spot->intensity = 2;
    const PixelImage image = floor.world.Frame();
    const Rgb inside = Centre(image);
    const Rgb outside = PixelAt(image, 4, 4);
    EXPECT_GT(inside.Brightness(), unlit.Brightness() + 60);
    EXPECT_EQ(outside.Brightness(), unlit.Brightness()) << "the cone's edge bounds the light";
}

TEST(GlSceneRendererTest, BlobShadowDarkensTheGroundUnderItsObjectOnly) {
    LitFloor floor;
    if (floor.world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << floor.world.error;
    }
    WorldObject* character = floor.world.engine.CreateObject("Character");
    auto* shadow = character->AddComponent<BlobShadow>();
    shadow->radius = 1;
    shadow->opacity = 0.6f;
    const PixelImage image = floor.world.Frame();
    EXPECT_LT(Centre(image).Brightness(), PixelAt(image, 4, 4).Brightness() - 100);
    shadow->SetEnabled(false);
    const PixelImage without = floor.world.Frame();
    EXPECT_EQ(Centre(without).Brightness(), PixelAt(without, 4, 4).Brightness());
}

// A spot lying flat at chest height grazes the floor; its ground fan shows its cone there, ahead
// of it and not behind, whichever way it faces.
TEST(GlSceneRendererTest, FlatSpotLaysItsGroundFanAheadOfItOnly) {
    LitFloor floor;
    if (floor.world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << floor.world.error;
    }
    WorldObject* eye = floor.world.engine.CreateObject("Eye");
    eye->GetTransform().SetPosition({0, 0.7f, 0});
    auto* spot = eye->AddComponent<SpotLight>();
    spot->color = Color::Red();
    spot->intensity = 0; // only the fan shows
    spot->spotAngle = 60;
    spot->range = 4;
    const int upper = 21;
    const int lower = 43;
    const PixelImage plain = floor.world.Frame();
    spot->groundFanOpacity = 0.6f;
    spot->groundFanDrop = 0.7f;
    std::vector<bool> upperTinted;
    for (Vec3 facing : {Vec3::Forward(), Vec3{0, 0, -1}}) {
        eye->GetTransform().SetRotation(Quat::LookRotation(facing, Vec3::Up()));
        const PixelImage fan = floor.world.Frame();
        auto tinted = [&](int y) { return PixelAt(fan, 32, y).g < PixelAt(plain, 32, y).g - 60; };
        EXPECT_NE(tinted(upper), tinted(lower)) << "one side of the eye is tinted, the other not";
        EXPECT_EQ(PixelAt(fan, 4, 4).g, PixelAt(plain, 4, 4).g) << "beyond the fan's reach";
        upperTinted.push_back(tinted(upper));
    }
    EXPECT_NE(upperTinted[0], upperTinted[1]) << "the fan turns with the light";
}

// Seen from above, the fan is its colour evenly from the light out, and boldest along its rim:
// the end a character's body cannot hide shows how far the cone reaches.
TEST(GlSceneRendererTest, AGroundFanIsEvenAndBoldestAtItsRim) {
    LitFloor floor;
    if (floor.world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << floor.world.error;
    }
    WorldObject* eye = floor.world.engine.CreateObject("Eye");
    eye->GetTransform().SetPosition({0, 0.7f, 0});
    auto* spot = eye->AddComponent<SpotLight>();
    spot->color = Color::Red();
    spot->intensity = 0;
    spot->spotAngle = 60;
    spot->range = 4;
    const PixelImage plain = floor.world.Frame();
    spot->groundFanOpacity = 0.4f;
    spot->groundFanDrop = 0.7f;
    const PixelImage fan = floor.world.Frame();
    // How much the fan takes from the floor's green, row by row from the light outwards.
    std::vector<int> tint;
    const int step = PixelAt(fan, 32, 21).g < PixelAt(plain, 32, 21).g ? -1 : 1;
    for (int y = 32 + 2 * step; y >= 0 && y < 64; y += step) {
        const int taken = PixelAt(plain, 32, y).g - PixelAt(fan, 32, y).g;
        if (taken <= 0) {
            break;
        }
        tint.push_back(taken);
    }
    ASSERT_GE(tint.size(), 8u) << "the fan reaches across the floor";
    const int near = tint[0];
    const int middle = tint[tint.size() / 2];
    const int rim = *std::max_element(tint.end() - 3, tint.end());
    EXPECT_NEAR(middle, near, 8) << "no fade from the light to the middle";
    EXPECT_GT(rim, middle + 40) << "the rim stands out";
}

// Transparent surfaces blend over the opaque ones behind them, the farthest first, whatever the
// order they were made in.
TEST(GlSceneRendererTest, TransparentBlendsOverOpaqueFromFarToNear) {
    SceneWindow world(GlBackendDef{.clearColor = Color::Black()});
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    world.AddCamera({0, 0, 0}, Vec3::Forward());
    world.AddShape(MeshKind::Box, {0, 0, 3}, MakeMaterial({1, 0, 0, 0.5f}, false, true));
    world.AddShape(MeshKind::Box, {0, 0, 5}, MakeMaterial({0, 1, 0, 0.5f}, false, true));
    world.AddShape(MeshKind::Box, {0, 0, 8}, MakeMaterial(Color::Blue()), {4, 4, 1});
    const Rgb blend = Centre(world.Frame());
    // Blue, then green at half, then red at half: 0.5 red, 0.25 green, 0.25 blue.
    EXPECT_NEAR(blend.r, 128, 6);
    EXPECT_NEAR(blend.g, 64, 6);
    EXPECT_NEAR(blend.b, 64, 6);
}

} // namespace
} // namespace lantern
