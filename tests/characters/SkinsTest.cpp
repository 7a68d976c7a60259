#include "characters/ChangeRandomColor.h"
#include "characters/PlayerLevel.h"
#include "render/Material.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <set>

namespace lantern {
namespace {

std::shared_ptr<Material> Look(const std::string& name) {
    auto material = std::make_shared<Material>();
    material->name = name;
    return material;
}

std::string Worn(const SkinnedMeshRenderer* renderer) {
    auto material = renderer != nullptr ? renderer->GetMaterial() : nullptr;
    return material != nullptr ? material->name : "";
}

// The player of a level with three hider and two seeker skins, the second of each chosen.
class PlayerSkinsTest : public ::testing::Test {
protected:
    void Build(int hiderSkin = 1, int seekerSkin = 1) {
        auto skins = std::make_shared<SkinDatabase>();
        for (const char* look : {"Mint", "Rose", "Sky"}) {
            skins->HiderSkin.push_back(Skin(skins->HiderSkin.size(), look));
        }
        for (const char* look : {"Ember", "Moss"}) {
            skins->SeekerSkin.push_back(Skin(skins->SeekerSkin.size(), look));
        }
        level.UseCatalogue(skins);
        level.progress->SetCurHiderSkin(hiderSkin);
        level.progress->SetCurSeekerSkin(seekerSkin);
        WorldObject& root = level.player->Object();
        normal = root.FindChild("NormalModel/Mesh")->GetComponent<SkinnedMeshRenderer>();
        zibby = root.FindChild("GrubbleModel/Mesh")->GetComponent<SkinnedMeshRenderer>();
        normal->SetMaterial(Look("Plain"));
        zibby->SetMaterial(Look("Plain"));
        manager = root.AddComponent<PlayerColorManager>();
        manager->normalRenderer = normal;
        manager->zibbyRenderer = zibby;
    }

    static SkinData Skin(size_t id, const std::string& look) {
        SkinData skin;
        skin.Id = static_cast<int32_t>(id);
        skin.SkinMat = Look(look);
        return skin;
    }

    int SkinErrors() const {
        int count = 0;
        for (const CapturingLogSink::Line& line : level.scene.sink.lines) {
            count += line.level == LogLevel::Error && line.text.rfind("PlayerColorManager", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    PlayerLevel level;
    SkinnedMeshRenderer* normal = nullptr;
    SkinnedMeshRenderer* zibby = nullptr;
    PlayerColorManager* manager = nullptr;
};

TEST_F(PlayerSkinsTest, TheHiderSkinShowsAtOnceAndTheSeekerSkinFromTheNextSeekingCountdown) {
    Build();
    EXPECT_EQ(Worn(normal), "Plain") << "dressed just before its first frame";
    level.scene.Frames(1);
    EXPECT_EQ(Worn(normal), "Rose");
    EXPECT_EQ(Worn(zibby), "Plain");

    level.progress->SetCurHiderSkin(2);
    EXPECT_EQ(Worn(normal), "Sky") << "a new hider skin shows while the shop is open";
    level.progress->SetCurSeekerSkin(0);
    EXPECT_EQ(Worn(zibby), "Plain") << "the seeker skin is read only when seeking starts";

    level.Start(GameManager::GameType::Seek);
    EXPECT_EQ(Worn(zibby), "Ember");
    EXPECT_EQ(Worn(normal), "Sky");
}

TEST_F(PlayerSkinsTest, SkinsAskedForBeforeTheCatalogueArrivesAreWornWhenItDoes) {
    Build();
    // The catalogue is still on its way at the player's first frame and at its seeking countdown.
    level.catalogue->IsLoadData = false;
    level.scene.Frames(1);
    level.Start(GameManager::GameType::Seek);
    level.progress->SetCurHiderSkin(2);
    level.scene.Frames(3);
    EXPECT_EQ(Worn(normal), "Plain");
    EXPECT_EQ(Worn(zibby), "Plain");

    level.catalogue->IsLoadData = true;
    level.scene.Frames(1);
    EXPECT_EQ(Worn(normal), "Sky") << "the choice as it stands when the catalogue arrives";
    EXPECT_EQ(Worn(zibby), "Moss");
    EXPECT_EQ(SkinErrors(), 0) << level.scene.sink.ErrorsJoined();
}

TEST_F(PlayerSkinsTest, APositionTheCatalogueDoesNotHoldLeavesTheBodyAsItIs) {
    Build();
    level.scene.Frames(1);
    // A skin whose material is not in the content yet.
    level.catalogue->SkinDatabase->HiderSkin.push_back(Skin(3, "Sun"));
    level.catalogue->SkinDatabase->HiderSkin.back().SkinMat = nullptr;
    for (int position : {-1, 3, 4}) {
        SCOPED_TRACE(position);
        manager->HiderSkinChange(position);
        EXPECT_EQ(Worn(normal), "Rose");
    }
    level.catalogue->SkinDatabase->SeekerSkin.clear();
    manager->SetZibbySkin();
    EXPECT_EQ(Worn(zibby), "Plain");
    EXPECT_EQ(SkinErrors(), 4) << level.scene.sink.ErrorsJoined();
}

TEST_F(PlayerSkinsTest, AGoneLevelLeavesNoListenerOnSavedProgress) {
    Build();
    level.scene.Frames(1);
    int listeners = level.progress->OnHiderSkinChange.HandlerCount();
    level.scene.engine.Destroy(&level.player->Object());
    level.scene.Frames(1);
    EXPECT_EQ(level.progress->OnHiderSkinChange.HandlerCount(), listeners - 1);
    level.progress->SetCurHiderSkin(0);
}

// A body drawn with its random look on its first frame, over several seeds.
struct RandomLookCase {
    std::string what;
    std::vector<std::string> looks;
    // The looks seen over the seeds.
    std::set<std::string> seen;
    int errors;
};

TEST(ChangeRandomColorTest, EachStartDrawsOneOfTheLooksAndAnEmptyListLeavesTheBody) {
    const RandomLookCase cases[] = {
        {"one look", {"Mint"}, {"Mint"}, 0},
        {"three looks", {"Mint", "Rose", "Sky"}, {"Mint", "Rose", "Sky"}, 0},
        {"none", {}, {"Plain"}, 1},
    };
    for (const RandomLookCase& each : cases) {
        SCOPED_TRACE(each.what);
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            MatchScene scene(seed);
            WorldObject* body = scene.engine.CreateObject("Body");
            auto* renderer = body->AddComponent<SkinnedMeshRenderer>();
            renderer->SetMaterial(Look("Plain"));
            auto* randomLook = body->AddComponent<ChangeRandomColor>();
            for (const std::string& look : each.looks) {
                randomLook->materials.push_back(Look(look));
            }
            randomLook->skinRenderer = renderer;
            scene.Frames(1);
            seen.insert(Worn(renderer));
            EXPECT_EQ(scene.sink.CountErrors(), each.errors) << scene.sink.ErrorsJoined();
        }
        EXPECT_EQ(seen, each.seen);
    }
}

} // namespace
} // namespace lantern
