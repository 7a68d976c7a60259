#include "render/ModelParts.h"

#include "RenderWorld.h"
#include "render/BlobShadow.h"
#include "render/MeshRenderer.h"
#include "render/RenderScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lantern {
namespace {

// A character drawn in parts: a body on the root, eyes on a child, a hand below an arm, and a
// hat that code has switched off, and a shadow on the ground; a crate stands beside it.
class ModelPartsTest : public ::testing::Test {
protected:
    ModelPartsTest() {
        box = world.content->Load<Mesh>("mesh:box");
        WorldObject* root = world.engine.CreateObject("Hider");
        model = root->AddComponent<ModelParts>();
        AddPart(*root);
        AddPart(*world.engine.CreateObject("Eyes", root));
        WorldObject* arm = world.engine.CreateObject("Arm", root);
        AddPart(*world.engine.CreateObject("Hand", arm));
        hat = AddPart(*world.engine.CreateObject("Hat", root));
        hat->SetEnabled(false);
        root->AddComponent<BlobShadow>();
        crate = AddPart(*world.engine.CreateObject("Crate"));
    }

    MeshRenderer* AddPart(WorldObject& object) {
        auto* part = object.AddComponent<MeshRenderer>();
        part->mesh = box;
        return part;
    }

    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const Renderer* renderer : GatherRenderScene(world.engine).renderers) {
            names.push_back(renderer->Object().Name());
        }
        for (const BlobShadow* shadow : GatherRenderScene(world.engine).shadows) {
            names.push_back(shadow->Object().Name() + " shadow");
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    RenderWorld world;
    std::shared_ptr<Mesh> box;
    ModelParts* model = nullptr;
    MeshRenderer* hat = nullptr;
    MeshRenderer* crate = nullptr;
};

TEST_F(ModelPartsTest, HidingHidesEveryPartAndShowingBringsBackOnlyWhatWasShown) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Drawn(), (Names{"Crate", "Eyes", "Hand", "Hider", "Hider shadow"}));
    model->SetVisible(false);
    EXPECT_FALSE(model->IsVisible());
    EXPECT_EQ(Drawn(), (Names{"Crate"})) << "nothing of the hider is left on screen";
    model->SetVisible(false);
    model->SetVisible(true);
    EXPECT_EQ(Drawn(), (Names{"Crate", "Eyes", "Hand", "Hider", "Hider shadow"}))
        << "the hat code switched off stays off";
}

TEST_F(ModelPartsTest, AMaterialColoursEveryPartAndNothingElse) {
    auto skin = std::make_shared<Material>(Material{.name = "Skin", .color = Color::Green()});
    model->SetMaterial(skin);
    for (Renderer* part : model->Parts()) {
        EXPECT_EQ(part->GetMaterial(), skin) << part->Object().Name();
    }
    EXPECT_EQ(model->Parts().size(), 4u) << "the hidden hat is a part too";
    EXPECT_NE(crate->GetMaterial(), skin);
}

} // namespace
} // namespace lantern
