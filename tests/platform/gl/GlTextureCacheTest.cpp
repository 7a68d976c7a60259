#include "SceneWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lantern {
namespace {

// A material's picture comes from the content folder, upright and in its own colours; a picture
// that cannot be read is reported once and the surface is drawn in the material's colour alone.
TEST(GlTextureCacheTest, MaterialPicturesAreReadFromContentOnce) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "lantern-gl-pictures";
    std::filesystem::create_directories(root / "pictures");
    // Top half orange, bottom half blue: catches swapped channels and upside-down rows.
    PixelImage picture{.width = 16, .height = 16};
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const bool top = row < 8;
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<uint8_t>(top ? 255 : 0), static_cast<uint8_t>(top ? 128 : 64),
                                 static_cast<uint8_t>(top ? 0 : 255), 255});
        }
    }
    std::string error;
    ASSERT_TRUE(SavePng(picture, (root / "pictures/Split.png").string(), error)) << error;

    SceneWindow world(GlBackendDef{}, root.string());
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    // Looking down at a plane: its far edge (+Z) is at the top of the view.
    world.AddCamera({0, 2, 0}, {0, -1, 0}, Vec3::Forward());
    auto split = MakeMaterial(Color::White());
    split->texture = "pictures/Split.png";
    world.AddShape(MeshKind::Plane, {0, 0, 0}, split, {2, 1, 2});
    const PixelImage image = world.Frame();
    const Rgb top = PixelAt(image, 32, 8);
    const Rgb bottom = PixelAt(image, 32, 56);
    EXPECT_TRUE(top.r > 240 && top.g > 110 && top.g < 145 && top.b < 15)
        << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(bottom.r < 15 && bottom.g > 50 && bottom.g < 80 && bottom.b > 240);

    split->texture = "pictures/Missing.png";
    split->color = {0, 1, 0, 1};
    world.Frame();
    const Rgb plain = Centre(world.Frame());
    EXPECT_TRUE(plain.r == 0 && plain.g == 255 && plain.b == 0);
    int reports = 0;
    for (const auto& line : world.sink.lines) {
        reports += line.text.find("pictures/Missing.png") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace lantern
