#pragma once

#include "data/DynamicDataController.h"
#include "data/StaticDataController.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"
#include "ui/framework/BaseUIMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace lantern {

// The loading screen of the fixtures: it notes what saved progress held when it was opened.
class LevelProbeScreen : public BaseUIMenu {
public:
    static void Describe(TypeBuilder<LevelProbeScreen>& type) {
        type.Name("LevelProbeScreen")
            .Base<BaseUIMenu>()
            .State(&LevelProbeScreen::levelAtInit)
            .State(&LevelProbeScreen::coinsAtInit)
            .State(&LevelProbeScreen::inits);
    }

    void Init(const std::optional<UIParams>&) override {
        DynamicDataController* progress = DynamicDataController::Ins.Get();
        levelAtInit = progress != nullptr ? progress->CurLevel() : -1;
        coinsAtInit = progress != nullptr ? progress->NumCoin() : -1;
        inits += 1;
    }

    int levelAtInit = -1;
    int coinsAtInit = -1;
    int inits = 0;
};

// A copy of the fixture content in a scratch folder, so a test can change its catalogue, and
// a store file there that outlives each run of the start-up scene.
class DataTest : public ::testing::Test {
protected:
    DataTest() {
        std::filesystem::copy(LANTERN_TEST_DIR "/fixtures/content", scratch.path / "content",
                              std::filesystem::copy_options::recursive);
        storePath = scratch.File("prefs.db");
    }

    void WriteCatalogue(const std::string& text) { scratch.Write("content/SkinDatabase.json", text); }

    // A new run: a fresh engine over the same store file, before the start-up scene loads.
    TestWorld& NewRun() {
        world.reset();
        log.lines.clear();
        world = std::make_unique<TestWorld>(
            TestWorldDef{.contentRoot = (scratch.path / "content").string(), .storePath = storePath}, log);
        world->World().Types().Register<LevelProbeScreen>();
        return *world;
    }

    // Ends the current run and forgets everything it stored.
    void ForgetStore() {
        world.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(storePath + suffix);
        }
    }

    // Loads the start-up scene and runs until the unlock records are ready.
    DynamicDataController& StartUp() {
        if (world == nullptr) {
            NewRun();
        }
        EXPECT_TRUE(world->Load("Startup"));
        for (int frame = 0; frame < 10 && !Progress().IsLoadData; ++frame) {
            world->Frame();
        }
        EXPECT_TRUE(Progress().IsLoadData);
        return Progress();
    }

    DynamicDataController& Progress() { return *DynamicDataController::Ins.Get(); }
    PreferenceStore& Store() { return world->Store(); }
    std::string Stored(const std::string& key) { return Store().GetString(key, "(absent)"); }

    ScratchFolder scratch;
    std::string storePath;
    CapturingLogSink log;
    std::unique_ptr<TestWorld> world;
};

} // namespace lantern
