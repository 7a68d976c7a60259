#include "ContentTestTypes.h"
#include "support/CapturingLogSink.h"

#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "platform/content/src/CountingFileBuffer.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace lantern::testing {
namespace {

using ::testing::ElementsAreArray;

const std::string FIXTURES = std::string(LANTERN_TEST_DIR) + "/fixtures";

// Asks for a scene from inside its first frame step.
class SceneAsker : public Component {
public:
    std::string scene;
    std::shared_ptr<const SceneLoad> load;

protected:
    void OnFrame() override {
        if (load == nullptr) {
            load = GetEngine().GetSystem<SceneLoader>()->LoadSceneAsync(scene);
        }
    }
};

TEST(SceneLoadProgressTest, AnAsynchronousLoadShowsItsObjectsBeingMadeAndAppearsOnAFixedFrame) {
    // Rooms holds five roots describing 1, 1, 1, 1 and 4 objects: at two a frame, three frames.
    struct Case {
        const char* name;
        SceneReading reading;
        bool askedDuringAFrame;
        std::vector<float> progressAfterEachFrame;
    };
    for (const Case& c : {
             Case{"asked between frames", SceneReading::OnItsFrame, false, {0.625f, 0.75f, 1.0f}},
             Case{"asked during a frame", SceneReading::OnItsFrame, true, {0.0f, 0.625f, 0.75f, 1.0f}},
             // Here the test waits for the reading, so that the frame it is taken on is known.
             Case{"read while frames go on", SceneReading::WhenRead, false, {0.625f, 0.75f, 1.0f}},
         }) {
        CapturingLogSink log;
        Engine engine{EngineDef{.logSink = &log}};
        InstallContent(engine, ContentDef{.root = FIXTURES});
        SceneLoader* scenes =
            InstallSceneLoader(engine, SceneLoaderDef{.reading = c.reading, .objectsPerFrame = 2});
        Ref<WorldObject> old = engine.CreateObject("Old");
        std::shared_ptr<const SceneLoad> load;
        if (c.askedDuringAFrame) {
            old->AddComponent<SceneAsker>()->scene = "Rooms";
        } else {
            load = scenes->LoadSceneAsync("Rooms");
            scenes->WaitForReading();
        }

        std::vector<float> progress;
        for (size_t frame = 0; frame < c.progressAfterEachFrame.size(); ++frame) {
            bool last = frame + 1 == c.progressAfterEachFrame.size();
            engine.Tick(0.02f);
            if (load == nullptr) {
                load = old->GetComponent<SceneAsker>()->load;
            }
            progress.push_back(load->Progress());
            EXPECT_EQ(load->IsDone(), last) << c.name << ", frame " << frame + 1;
            EXPECT_EQ(old.IsValid(), !last) << c.name << ": the old scene stays until the new one is made";
            EXPECT_EQ(engine.FindByName("Hall") != nullptr, last) << c.name << ": all of it appears at once";
        }
        EXPECT_THAT(progress, ElementsAreArray(c.progressAfterEachFrame)) << c.name;
        EXPECT_NE(engine.FindByName("Garden")->FindChild("Gate"), nullptr) << c.name;
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    }
}

TEST(SceneLoadProgressTest, DestroyingTheEngineDuringALoadJoinsTheReaderAndDropsTheHalfMadeScene) {
    ScratchFolder folder;
    std::string objects;
    for (int i = 0; i < 20000; ++i) {
        objects += std::string(i == 0 ? "" : ",") + R"({"name": "Crate", "position": [1, 2, 3],
            "components": [{"type": "Probe", "label": "a crate"}]})";
    }
    folder.Write("scenes/Big.json", R"({"objects": [)" + objects + "]}");
    for (int framesBefore : {0, 2}) {
        CapturingLogSink log;
        auto engine = std::make_unique<Engine>(EngineDef{.logSink = &log});
        RegisterContentTestTypes(*engine);
        InstallContent(*engine, ContentDef{.root = folder.path.string()});
        SceneLoader* scenes = InstallSceneLoader(*engine, SceneLoaderDef{.objectsPerFrame = 10});
        std::shared_ptr<const SceneLoad> load = scenes->LoadSceneAsync("Big");
        for (int frame = 0; frame < framesBefore; ++frame) {
            engine->Tick(0.02f);
        }
        EXPECT_FALSE(load->IsDone()) << framesBefore;
        engine.reset();
        EXPECT_FALSE(load->IsDone()) << "a load cut short is never reported done";
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    }
}

TEST(SceneLoadProgressTest, TheReadFractionGrowsBlockByBlockToOne) {
    ScratchFolder folder;
    const size_t size = 150000;
    std::string path = folder.Write("big.txt", std::string(size, 'x'));
    std::ifstream file(path, std::ios::binary);
    std::atomic<float> fraction{0};
    CountingFileBuffer counted(file, size, fraction);
    std::istream in(&counted);

    EXPECT_EQ(fraction.load(), 0.0f);
    std::vector<float> seen;
    size_t read = 0;
    for (char c = 0; in.get(c); ++read) {
        if (seen.empty() || seen.back() != fraction.load()) {
            seen.push_back(fraction.load());
        }
    }
    EXPECT_EQ(read, size);
    EXPECT_THAT(seen, ElementsAreArray({65536.0f / size, 131072.0f / size, 1.0f}));
}

} // namespace
} // namespace lantern::testing
