#include "SceneWindow.h"

#include "platform/gl/src/GlStillGeometry.h"
#include "render/BlobShadow.h"
#include "render/SpotLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace lantern {
namespace {

// Allows some deviation from pure red, but requires g and b to stay low, so white or grey does not
// pass.
bool IsRed(Rgb p) {
    return p.r > 200 && p.g < 40 && p.b < 40;
}

// The world is seen with +X right, +Y up and +Z forward, and only the outside of a shape shows.
TEST(GlSceneRendererTest, CameraSeesTheWorldTheRightWayRound) {
    struct Case {
        const char* what;
        Vec3 boxAt;
        int x;
        // Counted from the top of the image: the box above the camera is expected at row 10, above
        // the centre row 32.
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
    // The box stands at the origin because no camera is added, so the default view alone must
    // bring it into the picture.
    world.AddShape(MeshKind::Box, {0, 0, 0}, MakeMaterial(Color::Red()));
    EXPECT_TRUE(IsRed(Centre(world.Frame())));
}

// A white floor seen from above; a spot light straight down over its centre.
struct LitFloor {
    // A constructor cannot skip the test for its caller. It leaves the scene empty, and each test
    // checks the window before using it.
    LitFloor() {
        if (world.window == nullptr) {
            return;
        }
        // The view runs straight down, so world up would be parallel to it and could not fix the
        // picture's rotation. Forward serves as up instead.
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
    // Measured before the lamp exists, as the base for both comparisons below.
    const Rgb unlit = Centre(floor.world.Frame());
    WorldObject* lamp = floor.world.engine.CreateObject("Lamp");
    lamp->GetTransform().SetPosition({0, 4, 0});
    lamp->GetTransform().SetRotation(Quat::LookRotation({0, -1, 0}, Vec3::Forward()));
    auto* spot = lamp->AddComponent<SpotLight>();
    spot->spotAngle = 40;
    // Reaches beyond the floor, which is 4 units below the lamp.
    spot->range = 10;
    spot->intensity = 2;
    const PixelImage image = floor.world.Frame();
    const Rgb inside = Centre(image);
    const Rgb outside = PixelAt(image, 4, 4);
    EXPECT_GT(inside.Brightness(), unlit.Brightness() + 60);
    // Exact equality, because outside the cone the lamp must add nothing at all.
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
    // Only the shadow is turned off. Equal brightness afterwards shows that the earlier difference
    // came from it and not from the floor.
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
    // The nearer box is made first, so drawing in creation order would blend in the wrong order.
    world.AddShape(MeshKind::Box, {0, 0, 3}, MakeMaterial({1, 0, 0, 0.5f}, false, true));
    world.AddShape(MeshKind::Box, {0, 0, 5}, MakeMaterial({0, 1, 0, 0.5f}, false, true));
    world.AddShape(MeshKind::Box, {0, 0, 8}, MakeMaterial(Color::Blue()), {4, 4, 1});
    const Rgb blend = Centre(world.Frame());
    // Blue, then green at half, then red at half: 0.5 red, 0.25 green, 0.25 blue.
    EXPECT_NEAR(blend.r, 128, 6);
    // Red and green tell the order: with green blended last, red would be 64 and green 128, while
    // blue would stay at 64 either way.
    EXPECT_NEAR(blend.g, 64, 6);
    EXPECT_NEAR(blend.b, 64, 6);
}

// Frames after which renderers that stayed still are drawn merged.
constexpr int SETTLED = GlStillGeometry::STILL_FRAMES;

// What a pixel shows, as one letter: red, green, blue, or '-' for the black background.
char Shade(Rgb p) {
    if (p.Brightness() < 60) {
        return '-';
    }
    return p.r > p.g && p.r > p.b ? 'r' : (p.g > p.b ? 'g' : 'b');
}

// A red box that has been merged with the still scenery is drawn where and as it is now after
// each kind of change, and drawn apart from the merged mesh for the rest of its life once it has
// changed, so that a piece that moves now and then does not rebuild the merged mesh every time.
TEST(GlSceneRendererTest, MergedPieceIsDrawnWhereAndAsItNowIs) {
    struct Case {
        const char* what;
        std::function<void(SceneWindow&, WorldObject& holder, MeshRenderer& box)> change;
        // The left, centre and right of the middle row.
        const char* row;
        // Draw calls once everything has stood still again.
        int drawCallsLater;
    };
    const Case cases[] = {
        {"moved",
         [](SceneWindow&, WorldObject&, MeshRenderer& box) {
             box.GetTransform().SetPosition({1.5f, 0, 5});
         },
         "--r", 2},
        {"its parent moved",
         [](SceneWindow&, WorldObject& holder, MeshRenderer&) {
             holder.GetTransform().SetPosition({3, 0, 0});
         },
         "--r", 2},
        {"recoloured in place",
         [](SceneWindow&, WorldObject&, MeshRenderer& box) { box.GetMaterial()->color = Color::Blue(); },
         "b--", 2},
        {"given another material",
         [](SceneWindow&, WorldObject&, MeshRenderer& box) { box.SetMaterial(MakeMaterial(Color::Blue())); },
         "b--", 2},
        {"given a wider mesh",
         [](SceneWindow&, WorldObject&, MeshRenderer& box) {
             box.mesh = std::make_shared<Mesh>(MeshDef{.kind = MeshKind::Box, .size = {4, 1, 1}});
         },
         "rr-", 2},
        {"hidden", [](SceneWindow&, WorldObject&, MeshRenderer& box) { box.SetEnabled(false); }, "---", 1},
        {"removed, and a new one made on the right, which may take its place in memory",
         [](SceneWindow& w, WorldObject&, MeshRenderer& box) {
             w.engine.Destroy(&box.Object());
             w.Frame();
             w.AddShape(MeshKind::Box, {1.5f, 0, 5}, MakeMaterial(Color::Blue()));
         },
         "--b", 1},
    };
    for (const Case& c : cases) {
        SceneWindow world(GlBackendDef{.clearColor = Color::Black()});
        if (world.window == nullptr) {
            GTEST_SKIP() << "no GL context: " << world.error;
        }
        world.AddCamera({0, 0, 0}, Vec3::Forward());
        WorldObject* holder = world.engine.CreateObject("Holder");
        MeshRenderer* box = world.AddShape(MeshKind::Box, {-1.5f, 0, 5}, MakeMaterial(Color::Red()));
        box->Object().SetParent(holder);
        world.AddShape(MeshKind::Sphere, {0, 1.5f, 5}, MakeMaterial(Color::Green()));
        for (int frame = 0; frame < SETTLED; ++frame) {
            world.Frame();
        }
        ASSERT_EQ(world.backend->LastFrameStats().drawCalls, 1) << c.what << ": box and sphere merged";

        c.change(world, *holder, *box);
        const PixelImage image = world.Frame();

        const std::string row{Shade(PixelAt(image, 10, 32)), Shade(Centre(image)),
                              Shade(PixelAt(image, 54, 32))};
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(Shade(PixelAt(image, 32, 10)), 'g') << c.what << ": the sphere stays";
        for (int frame = 0; frame < 2 * SETTLED; ++frame) {
            world.Frame();
        }
        EXPECT_EQ(world.backend->LastFrameStats().drawCalls, c.drawCallsLater) << c.what;
        EXPECT_EQ(world.sink.CountErrors(), 0) << c.what << ": " << world.sink.ErrorsJoined();
    }
}

// Pieces that come to stay for a while and go again, as footprints do, while the scenery stays:
// each is merged in once it has stood still and leaves no trace once it is gone, however many
// have come and gone before it.
TEST(GlSceneRendererTest, MergedPiecesComeAndGoWhileTheSceneryStays) {
    SceneWindow world(GlBackendDef{.clearColor = Color::Black()});
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    world.AddCamera({0, 0, 0}, Vec3::Forward());
    auto triangles = [](const Renderer& r) { return static_cast<int>(r.mesh->Data().indices.size() / 3); };
    const int scenery =
        triangles(*world.AddShape(MeshKind::Sphere, {0, 1.5f, 5}, MakeMaterial(Color::Green())));
    // Three places along the middle row; a new piece comes to one each round and the piece of
    // two rounds before leaves the next.
    const float places[3] = {-1.5f, 0, 1.5f};
    const int columns[3] = {10, 32, 54};
    std::vector<MeshRenderer*> pieces;
    for (int round = 0; round < 16; ++round) {
        pieces.push_back(
            world.AddShape(MeshKind::Box, {places[round % 3], 0, 5}, MakeMaterial(Color::Red())));
        if (round >= 2) {
            world.engine.Destroy(&pieces[round - 2]->Object());
        }
        PixelImage image;
        for (int frame = 0; frame < SETTLED; ++frame) {
            image = world.Frame();
        }

        const std::string what = "round " + std::to_string(round);
        EXPECT_EQ(world.backend->LastFrameStats().drawCalls, 1) << what;
        const int alive = std::min(round + 1, 2);
        EXPECT_EQ(world.backend->LastFrameStats().triangles, scenery + alive * triangles(*pieces.back()))
            << what;
        for (int place = 0; place < 3; ++place) {
            const bool shown = place == round % 3 || (round >= 1 && place == (round - 1) % 3);
            EXPECT_EQ(Shade(PixelAt(image, columns[place], 32)), shown ? 'r' : '-')
                << what << ", place " << place;
        }
        EXPECT_EQ(Shade(PixelAt(image, 32, 10)), 'g') << what << ": the scenery stays";
    }
}

// What the camera cannot see costs the frame no triangles, drawn apart or merged, while a piece
// whose middle is out of view but which reaches into it still shows.
TEST(GlSceneRendererTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 size;
        bool seen;
        // Where the middle row shows it when it is seen.
        int column = 32;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 5}, Vec3::One(), true},
        {"behind", {0, 0, -5}, Vec3::One(), false},
        {"far to the left", {-20, 0, 5}, Vec3::One(), false},
        {"far above", {0, 30, 5}, Vec3::One(), false},
        {"its middle far to the right, reaching into the view", {12, 0, 5}, {22, 1, 1}, true, 54},
    };
    for (const Case& c : cases) {
        for (const int frames : {1, SETTLED}) {
            const std::string what = std::string(c.what) + (frames == 1 ? ", drawn apart" : ", merged");
            SceneWindow world(GlBackendDef{.clearColor = Color::Black()});
            if (world.window == nullptr) {
                GTEST_SKIP() << "no GL context: " << world.error;
            }
            world.AddCamera({0, 0, 0}, Vec3::Forward());
            const MeshRenderer* box = world.AddShape(MeshKind::Box, c.at, MakeMaterial(Color::Red()), c.size);
            PixelImage image;
            for (int frame = 0; frame < frames; ++frame) {
                image = world.Frame();
            }
            const int triangles = static_cast<int>(box->mesh->Data().indices.size() / 3);
            EXPECT_EQ(world.backend->LastFrameStats().triangles, c.seen ? triangles : 0) << what;
            if (c.seen) {
                EXPECT_EQ(Shade(PixelAt(image, c.column, 32)), 'r') << what;
            }
        }
    }
}

// Merged pieces are drawn highest first, and pieces at one height in the order they came, so
// of two floors in one plane the later one shows, as it does drawn apart; a box standing on
// them still hides them.
TEST(GlSceneRendererTest, MergedFloorsInOnePlaneShowTheLaterOne) {
    SceneWindow world(GlBackendDef{.clearColor = Color::Black()});
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    world.AddCamera({0, 10, 0}, {0, -1, 0}, Vec3::Forward());
    world.AddShape(MeshKind::Box, {2, 0.5f, 0}, MakeMaterial(Color::Green()));
    world.AddShape(MeshKind::Plane, {0, 0, 0}, MakeMaterial(Color::Red()), {8, 1, 8});
    world.AddShape(MeshKind::Plane, {0, 0, 0}, MakeMaterial(Color::Blue()), {8, 1, 8});
    for (const int frames : {1, SETTLED}) {
        PixelImage image;
        for (int frame = 0; frame < frames; ++frame) {
            image = world.Frame();
        }
        const std::string what = frames == 1 ? "drawn apart" : "merged";
        EXPECT_EQ(Shade(PixelAt(image, 20, 32)), 'b') << what;
        EXPECT_EQ(Shade(PixelAt(image, 44, 32)), 'g') << what;
    }
    EXPECT_EQ(world.backend->LastFrameStats().drawCalls, 1);
}

// A mirroring scale turns a merged piece's triangles as it does a piece drawn apart: seen from
// above, a floor mirrored left to right still faces up and shows, one turned upside down does not.
TEST(GlSceneRendererTest, MergedMirroredPiecesShowTheirOuterFaces) {
    SceneWindow world(GlBackendDef{.clearColor = Color::Black()});
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    world.AddCamera({0, 10, 0}, {0, -1, 0}, Vec3::Forward());
    const Vec3 size{2, 1, 2};
    world.AddShape(MeshKind::Plane, {-2, 0, 0}, MakeMaterial(Color::Green()), size);
    world.AddShape(MeshKind::Plane, {2, 0, 0}, MakeMaterial(Color::Red()), size)
        ->GetTransform()
        .SetLocalScale({-1, 1, 1});
    world.AddShape(MeshKind::Plane, {0, 0, 2}, MakeMaterial(Color::Blue()), size)
        ->GetTransform()
        .SetLocalScale({1, -1, 1});
    for (int frame = 1; frame < SETTLED; ++frame) {
        world.Frame();
    }
    const PixelImage image = world.Frame();

    ASSERT_EQ(world.backend->LastFrameStats().drawCalls, 1) << "the three floors merged";
    EXPECT_EQ(Shade(PixelAt(image, 20, 32)), 'g');
    EXPECT_EQ(Shade(PixelAt(image, 44, 32)), 'r') << "mirrored left to right";
    EXPECT_EQ(Shade(PixelAt(image, 32, 20)), '-') << "upside down";
}

} // namespace
} // namespace lantern
