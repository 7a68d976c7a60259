/*
 * Checks that material files turn into the right fields, that bad files are refused with a useful
 * message, and that renderers share materials with the content library. The first two tests call
 * LoadMaterial directly on fixture files, while the last goes through a spawned character and the
 * library.
 */
#include "render/Material.h"

#include "RenderWorld.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// Goes round the content library: it builds the asset entry by hand from the content path and the
// full path on disk, so the caller gets the loader's own error text.
std::shared_ptr<Material> LoadFixture(const std::string& path, std::string& error) {
    return LoadMaterial(AssetFile{path, std::string(LANTERN_TEST_DIR) + "/content/" + path}, error);
}

TEST(MaterialTest, LoadsEveryFieldAndDefaultsTheRest) {
    std::string error;
    auto skin = LoadFixture("materials/Skin.json", error);
    ASSERT_NE(skin, nullptr) << error;
    EXPECT_EQ(skin->name, "Skin");
    EXPECT_NEAR(skin->color.r, 1, 1e-6);
    // 128 / 255 is about 0.502, and the tolerance of 1e-6 is tight enough to tell it from 0.5.
    EXPECT_NEAR(skin->color.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(skin->color.b, 0, 1e-6);
    EXPECT_NEAR(skin->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(skin->texture, "pictures/Stripes.png");
    EXPECT_FALSE(skin->lit);
    EXPECT_TRUE(skin->transparent);

    auto plain = LoadFixture("materials/Plain.json", error);
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_EQ(plain->texture, "");
    EXPECT_TRUE(plain->lit);
    EXPECT_FALSE(plain->transparent);
}

TEST(MaterialTest, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    const Case cases[] = {
        {"materials/ShortColor.json", "field 'color': expected [r, g, b]"},
        {"materials/HexColor.json", "field 'color'"},
        {"materials/Misspelt.json", "field 'colour': unknown"},
        {"materials/LitText.json", "field 'lit': expected true or false"},
        {"materials/TextureNumber.json", "field 'texture'"},
        {"materials/Malformed.json", "malformed JSON"},
        {"materials/List.json", "expected an object"},
        {"materials/Missing.json", "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadFixture(c.path, error), nullptr) << c.path;
        // The message must hold the full path on disk, a colon and then the fragment, so a loader
        // that reports only the content path fails here.
        EXPECT_NE(error.find(std::string(LANTERN_TEST_DIR) + "/content/" + c.path + ": " + c.fragment),
                  std::string::npos)
            << error;
    }
}

TEST(MaterialTest, RenderersTakeMaterialsFromContent) {
    RenderWorld world;
    WorldObject* character = world.engine.Spawn(world.content->Template("models/Character"));
    ASSERT_NE(character, nullptr);
    ASSERT_EQ(world.sink.CountErrors(), 0) << world.sink.ErrorsJoined();
    auto* body = character->FindComponentInTree<Renderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsSkinned());
    // This compares pointers, not contents: loading the same path again must return the very
    // object that the renderer holds.
    EXPECT_EQ(body->GetMaterial(), world.content->Load<Material>("materials/Skin.json"));

    auto plain = world.content->Load<Material>("materials/Plain.json");
    body->SetMaterial(plain);
    // SetMaterial leaves exactly one entry in the list, so the new material takes the old one's
    // place instead of joining it.
    EXPECT_EQ(body->materials.size(), 1u);
    EXPECT_EQ(body->GetMaterial(), plain);
}

} // namespace
} // namespace lantern
