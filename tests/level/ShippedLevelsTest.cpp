#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "data/DynamicDataController.h"
#include "harness/Harness.h"
#include "level/BoostSpeed.h"
#include "level/Door.h"
#include "level/LevelGenerator.h"
#include "level/Paint.h"
#include "level/Portal.h"
#include "level/Token.h"
#include "physics/CapsuleCollider.h"
#include "prefs/PreferenceStore.h"
#include "rules/GameConfig.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// Items of one kind that the generator put on the markers of `group`.
template <class T> int PlacedUnder(Engine& engine, const std::string& group) {
    WorldObject* markers = engine.FindByName("Markers");
    WorldObject* list = markers != nullptr ? markers->FindChild(group) : nullptr;
    return list != nullptr ? static_cast<int>(list->FindComponentsInTree<T>().size()) : -1;
}

TEST(ShippedLevelsTest, EachMapScattersItsRecordsItemsOverItsOwnMarkers) {
    // The first level, and the densest level of each map: 0 and 9 share the first map.
    for (int level : {0, 9, 10, 11}) {
        SCOPED_TRACE(level);
        CapturingLogSink log;
        Harness game({.logSink = &log});
        ASSERT_TRUE(game.Start());
        game.Preferences().SetInt(DynamicDataController::LevelPrefString, level);
        Engine& engine = game.GetEngine();
        game.Step();
        // The saved progress of the start-up scene names the map; the game loads it by that name.
        ASSERT_EQ(DynamicDataController::Ins->CurLevel(), level);
        const LevelData& record = *DynamicDataController::Ins->CurrentLevelData();
        auto* loader = engine.GetSystem<SceneLoader>();
        ASSERT_TRUE(loader->LoadScene("Level " + std::to_string(record.mapId)));
        game.Step();

        EXPECT_EQ(engine.FindFirst<LevelGenerator>()->Data().coin, record.coin);
        EXPECT_EQ(PlacedUnder<Token>(engine, "Coins"), record.coin);
        EXPECT_EQ(PlacedUnder<Token>(engine, "BigCoins"), record.diamond);
        EXPECT_EQ(PlacedUnder<Paint>(engine, "Ponds"), record.pond);
        EXPECT_EQ(PlacedUnder<Door>(engine, "Doors"), record.door);
        EXPECT_EQ(PlacedUnder<BoostSpeed>(engine, "Speed"), record.speed);
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    }
}

TEST(ShippedLevelsTest, EachMapHasTwoPortalPairsWhosePadsLeadToEachOther) {
    for (const char* map : {"Level 1", "Level 2", "Level 3"}) {
        SCOPED_TRACE(map);
        CapturingLogSink log;
        Harness game({.firstScene = map, .logSink = &log});
        ASSERT_TRUE(game.Start());
        game.Step();
        std::vector<Portal*> portals = game.GetEngine().FindAll<Portal>();
        ASSERT_EQ(portals.size(), 4u);
        for (Portal* portal : portals) {
            ASSERT_TRUE(portal->destination.IsValid()) << portal->Object().Name();
            EXPECT_NE(portal->destination.Get(), portal);
            EXPECT_EQ(portal->destination->destination.Get(), portal) << "a pair leads both ways";
        }

        // A hider stepping on the first pad comes out on its partner.
        std::unique_ptr<WorldObject> hider = game.GetEngine().CreateDormantObject("Hider");
        hider->SetLayer(GameConfig::GetHiderLayer());
        hider->AddComponent<CapsuleCollider>();
        Vec3 entry = portals[0]->GetTransform().Position();
        hider->GetTransform().SetPosition(entry + Vec3{0, 1, 0});
        WorldObject* walker = game.GetEngine().Adopt(std::move(hider));
        game.StepSeconds(0.1f);
        Vec3 exit = portals[0]->destination->GetTransform().Position();
        EXPECT_NEAR(walker->GetTransform().Position().x, exit.x, 1e-3f);
        EXPECT_NEAR(walker->GetTransform().Position().z, exit.z, 1e-3f);
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    }
}

} // namespace
} // namespace lantern
