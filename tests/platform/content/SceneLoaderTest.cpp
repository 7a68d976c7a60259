#include "ContentTestTypes.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"

#include "content/DocumentShelf.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lantern::testing {
namespace {

const std::string FIXTURES = std::string(LANTERN_TEST_DIR) + "/fixtures";

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        // The slot is static and outlasts each test's engine, so it is cleared before a new engine
        // can create a service that claims it.
        Service::slot = nullptr;
        RegisterContentTestTypes(engine);
        ContentLibrary* content = InstallContent(engine, ContentDef{.root = FIXTURES});
        content->RegisterLoader<Note>([](const AssetFile& file, std::string&) {
            auto note = std::make_shared<Note>();
            // Reads a single word, not a line, so a note holding \"some notes\" loads as \"some\".
            std::ifstream(file.fullPath) >> note->text;
            return note;
        });
        scenes = InstallSceneLoader(engine);
    }

    // Ticks until the load is done; the worker's reading is waited for, never slept on.
    void FinishLoad(const std::shared_ptr<const SceneLoad>& load) {
        // The frame limit turns a load that hangs into a failed test. Waiting after each tick
        // means the next tick finds the reading finished, so the number of frames does not depend
        // on disk speed.
        for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) {
            engine.Tick(0.02f);
            scenes->WaitForReading();
        }
        ASSERT_TRUE(load->IsDone());
    }

    // Declared before the engine, which keeps running into its own destructor with this sink's
    // address.
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    SceneLoader* scenes = nullptr;
};

// Two placed portals, each pointing at the other, one with a wider far cone.
TEST_F(SceneLoaderTest, OverridesSetFieldsInsidePlacedTemplatesWithReferencesIntoTheScene) {
    ASSERT_TRUE(scenes->LoadScene("Portals"));
    WorldObject* a = engine.FindByName("PortalA");
    WorldObject* b = engine.FindByName("PortalB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    Probe* portalA = a->GetComponent<Probe>();
    Probe* portalB = b->GetComponent<Probe>();
    EXPECT_EQ(portalA->target.Get(), portalB) << "a reference to another placed instance";
    EXPECT_EQ(portalB->target.Get(), portalA);
    EXPECT_EQ(portalA->count, 1);
    EXPECT_EQ(portalB->count, 2);
    EXPECT_EQ(portalA->label, "portal") << "fields left out keep the template's values";

    WorldObject* coneA = a->FindChild("Cone");
    WorldObject* coneB = b->FindChild("Cone");
    auto nearA = static_cast<Probe*>(coneA->ComponentAt(0));
    auto farA = static_cast<Probe*>(coneA->ComponentAt(1));
    EXPECT_EQ(nearA->speed, 30) << "the index picks the second of the two";
    EXPECT_EQ(farA->speed, 45);
    EXPECT_EQ(farA->target.Get(), coneB->ComponentAt(1));
    EXPECT_EQ(static_cast<Probe*>(coneB->ComponentAt(1))->speed, 30) << "the other instance is untouched";

    Probe* faulty = engine.FindByName("Faulty")->GetComponent<Probe>();
    EXPECT_EQ(faulty->speed, 1) << "a bad field is left at the template's value";
    EXPECT_EQ(faulty->target.Get(), engine.FindByName("Faulty")->FindChild("Cone")->GetComponent<Probe>());
    for (const char* expected : {
             "Portals.json: object 'Faulty': override: the instance has no object 'Missing'; left out",
             "object 'Faulty/Cone': override: no component of type 'Probe' at index 2; left out",
             "object 'Faulty/Cone': override: no component of type 'Service' at index 0; left out",
             "object 'Faulty': field 'sped': component type 'Probe' has no such field",
             "object 'Faulty': field 'speed': expected a number",
             "object 'Faulty': field 'target': reference 'Nowhere' does not resolve",
             "object 'Plain': \"overrides\" apply only to a placed template",
         }) {
        EXPECT_TRUE(log.Contains(expected)) << expected << "\n" << log.ErrorsJoined();
    }
    EXPECT_EQ(log.CountErrors(), 10) << log.ErrorsJoined();
}

TEST_F(SceneLoaderTest, AGoodSceneSetsEveryKindOfFieldAndResolvesReferences) {
    // Outside a frame the load is complete on return, so the objects can be looked up without a
    // tick.
    ASSERT_TRUE(scenes->LoadScene("Good"));
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();

    WorldObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Layer(), 6);
    EXPECT_TRUE(NearlyEqual(player->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(NearlyEqual(player->GetTransform().Forward(), {1, 0, 0}));

    Probe* probe = player->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(probe->mask, LayerMask::Of({6, 7}));
    EXPECT_EQ(probe->mode, Probe::Mode::Fast);
    ASSERT_NE(probe->note, nullptr);
    EXPECT_EQ(probe->note->text, "some");
    EXPECT_EQ(probe->created, 1);

    WorldObject* level = engine.FindByName("Level");
    ASSERT_NE(level, nullptr);
    // A reference to a component on another object, reached through the level's child; the list
    // below mixes a root object and a child of the player itself.
    EXPECT_EQ(probe->target.Get(), level->FindChild("Cage")->GetComponent<Probe>());
    ASSERT_EQ(probe->others.size(), 2u);
    EXPECT_EQ(probe->others[0].Get(), level);
    EXPECT_EQ(probe->others[1].Get(), player->FindChild("Eye"));
    EXPECT_FALSE(player->FindChild("Eye")->OwnActive());
    EXPECT_EQ(player->FindChild("Eye")->GetComponent<Probe>()->created, 0) << "created on first activation";

    WorldObject* coin = level->FindChild("Coin");
    ASSERT_NE(coin, nullptr) << "a template instance takes the template's name";
    EXPECT_TRUE(NearlyEqual(coin->GetTransform().Position(), {5, 0, 0}));
    // The reference inside the template has to lead to this instance's own child, not to the
    // stored template.
    EXPECT_EQ(coin->GetComponent<Probe>()->target.Get(), coin->FindChild("Sparkle")->GetComponent<Probe>());
    EXPECT_FLOAT_EQ(scenes->CurrentSettings()["agentRadius"].get<float>(), 0.5f);
}

TEST_F(SceneLoaderTest, BadContentIsReportedByFileObjectAndFieldAndTheRestStillLoads) {
    ASSERT_TRUE(scenes->LoadScene("Bad"));
    std::string errors = log.ErrorsJoined();
    const std::string file = "Bad.json";
    for (const std::string& expected : {
             std::string("object 'Broken': unknown component type 'NoSuchType'"),
             std::string("object 'Broken': field 'speed': expected a number"),
             std::string("object 'Broken': field 'colour': component type 'Probe' has no such field"),
             std::string("object 'Broken': field 'target': reference 'Nowhere/At/All' does not resolve"),
             std::string("object 'Fine': field 'layer': layer must be 0 to 31"),
             std::string(
                 "object 'Fine': field 'position': expected a number from -3.4e38 to 3.4e38 at place 2"),
             std::string("object 'Missing': template:"),
             std::string("expected an object description"),
         }) {
        EXPECT_NE(errors.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << errors;
    }
    for (const auto& line : log.lines) {
        if (line.level == LogLevel::Error) {
            EXPECT_NE(line.text.find(file), std::string::npos) << "names the file: " << line.text;
        }
    }
    WorldObject* broken = engine.FindByName("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetComponent<Probe>()->count, 3) << "the good fields of a bad component still load";
    ASSERT_NE(engine.FindByName("Fine"), nullptr);
    EXPECT_EQ(engine.FindByName("Fine")->GetComponent<Probe>()->label, "still here");
    EXPECT_EQ(engine.FindByName("Fine")->GetTransform().Position(), Vec3{}) << "a bad position is left out";
}

TEST_F(SceneLoaderTest, AnUnreadableSceneLeavesTheCurrentOneInPlace) {
    ASSERT_TRUE(scenes->LoadScene("Good"));
    int roots = engine.RootCount();
    // A number beyond a double's range is as unreadable as broken syntax.
    for (const char* name : {"Malformed", "DoesNotExist", "HugeNumber"}) {
        EXPECT_FALSE(scenes->LoadScene(name));
        EXPECT_TRUE(log.Contains(name)) << log.ErrorsJoined();
        EXPECT_EQ(engine.RootCount(), roots);
        EXPECT_EQ(scenes->CurrentSceneName(), "Good");

        std::shared_ptr<const SceneLoad> load = scenes->LoadSceneAsync(name);
        FinishLoad(load);
        EXPECT_TRUE(load->Failed()) << name;
        EXPECT_EQ(engine.RootCount(), roots);
    }
    EXPECT_TRUE(log.Contains("malformed JSON"));
    EXPECT_TRUE(log.Contains("HugeNumber.json: unreadable JSON")) << log.ErrorsJoined();
}

TEST_F(SceneLoaderTest, AnAsynchronousLoadReportsProgressAndReplacesAllButKeptObjects) {
    WorldObject* service = engine.CreateObject("Service");
    // Created first, so this copy claims the slot and the one arriving with the scene is the
    // surplus one.
    service->AddComponent<Service>();
    WorldObject* old = engine.CreateObject("Old");
    // A weak reference, since the object behind the raw pointer is gone once the new scene is in.
    Ref<WorldObject> oldRef(old);

    std::shared_ptr<const SceneLoad> load = scenes->LoadSceneAsync("Second");
    EXPECT_FALSE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    float lastProgress = 0;
    // Does the work of FinishLoad by hand, because progress has to be compared after each tick: it
    // may stand still but not go back.
    for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) {
        engine.Tick(0.02f);
        EXPECT_GE(load->Progress(), lastProgress);
        lastProgress = load->Progress();
        scenes->WaitForReading();
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);

    EXPECT_FALSE(oldRef.IsValid()) << "scene objects are replaced";
    EXPECT_NE(engine.FindByName("Fresh"), nullptr);
    // The kept service survives; the scene's second copy removed its own root at the next frame.
    engine.Tick(0.02f);
    std::vector<Service*> services = engine.FindAll<Service>();
    ASSERT_EQ(services.size(), 1u);
    // Both checks are needed: the survivor must be the one in the slot, and its name shows that it
    // is the older object.
    EXPECT_EQ(services[0], Service::slot.Get());
    EXPECT_EQ(services[0]->Object().Name(), "Service");
    EXPECT_TRUE(services[0]->Object().IsKeptAlive());
}

// Engines that share a shelf of parsed files read a scene file once: a later asynchronous load
// takes the kept document (the file changed on disk since shows it), and is done on the same
// frame as the load that read it.
TEST(SceneLoaderShelfTest, AnAsynchronousLoadTakesTheSceneFromTheSharedShelf) {
    ScratchFolder folder;
    auto writeScene = [&](const std::string& objectName) {
        folder.Write("scenes/Level.json", "{\"objects\": [{\"name\": \"" + objectName + "\"}]}");
    };
    auto shelf = std::make_shared<DocumentShelf>();
    auto load = [&](std::string& found) {
        CapturingLogSink log;
        Engine engine{EngineDef{.logSink = &log}};
        InstallContent(engine, ContentDef{.root = folder.path.string(), .shelf = shelf});
        SceneLoader* scenes = InstallSceneLoader(engine);
        std::shared_ptr<const SceneLoad> loading = scenes->LoadSceneAsync("Level");
        int frames = 0;
        for (; frames < 10 && !loading->IsDone(); ++frames) {
            engine.Tick(0.02f);
            scenes->WaitForReading();
        }
        found = engine.RootCount() == 1 ? engine.RootAt(0)->Name() : "";
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
        return frames;
    };

    writeScene("Read");
    std::string first;
    const int firstFrames = load(first);
    writeScene("Changed");
    std::string second;
    const int secondFrames = load(second);

    EXPECT_EQ(first, "Read");
    EXPECT_EQ(second, "Read") << "the kept document, not the file";
    EXPECT_EQ(secondFrames, firstFrames);
}

TEST_F(SceneLoaderTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    class Loader : public Component {
    public:
        SceneLoader* scenes = nullptr;
        bool asked = false;
        int rootsRightAfter = -1;

    protected:
        void OnFrame() override {
            // Asks once only, so the component cannot request the scene again in a later frame.
            if (!asked) {
                asked = true;
                scenes->LoadScene("Second");
                rootsRightAfter = GetEngine().RootCount();
            }
        }
    };
    WorldObject* holder = engine.CreateObject("Holder");
    Loader* loader = holder->AddComponent<Loader>();
    loader->scenes = scenes;
    // The load destroys the holder and its component during the tick, so only this reference may
    // be used afterwards, not the raw pointers.
    Ref<WorldObject> holderRef(holder);
    engine.Tick(0.02f);
    EXPECT_FALSE(holderRef.IsValid());
    EXPECT_NE(engine.FindByName("Fresh"), nullptr);
}

// A component of a scene that asks for another scene while its own is being made.
class Chainer : public Component {
public:
    static void Describe(TypeBuilder<Chainer>& type) { type.Name("Chainer"); }

protected:
    // Runs inside the outer LoadScene call, while the objects of its scene are still being set up.
    void OnCreate() override { GetEngine().GetSystem<SceneLoader>()->LoadScene("Second"); }
};

TEST_F(SceneLoaderTest, ASceneAskedForWhileOneIsBeingMadeFollowsAtTheFrameEndInsteadOfMixing) {
    engine.Types().Register<Chainer>();
    std::vector<std::string> loaded;
    Subscription subscription =
        scenes->OnSceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });

    ASSERT_TRUE(scenes->LoadScene("Chain"));
    EXPECT_EQ(scenes->CurrentSceneName(), "Chain");
    EXPECT_NE(engine.FindByName("ChainRoot"), nullptr);
    EXPECT_EQ(engine.FindByName("Fresh"), nullptr) << "the second scene's objects are not mixed in";

    engine.Tick(0.02f);
    EXPECT_EQ(scenes->CurrentSceneName(), "Second");
    EXPECT_EQ(engine.FindByName("ChainRoot"), nullptr);
    EXPECT_NE(engine.FindByName("Fresh"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Chain", "Second"}));
    subscription.Unsubscribe();
}

// Looks up objects that come later in its scene file, the way a player finds its joystick.
class Finder : public Component {
public:
    static void Describe(TypeBuilder<Finder>& type) {
        type.Name("Finder")
            .State(&Finder::ground)
            .State(&Finder::stick)
            .State(&Finder::stickCreatedWhenFound);
    }

    Ref<WorldObject> ground;
    Ref<Probe> stick;
    int stickCreatedWhenFound = -1;

protected:
    void OnCreate() override {
        ground = GetEngine().FindWithTag("Ground");
        stick = GetEngine().FindFirst<Probe>();
        stickCreatedWhenFound = stick.IsValid() ? stick->created : -1;
    }
};

TEST_F(SceneLoaderTest, CreationInASceneFindsObjectsThatComeLaterInTheFile) {
    engine.Types().Register<Finder>();
    ASSERT_TRUE(scenes->LoadScene("LookUps"));
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    Finder* finder = engine.FindWithTag("Player")->GetComponent<Finder>();
    EXPECT_EQ(finder->ground.Get(), engine.FindByName("Level")->FindChild("Floor"));
    ASSERT_TRUE(finder->stick.IsValid());
    EXPECT_EQ(finder->stick->label, "stick");
    EXPECT_EQ(finder->stickCreatedWhenFound, 0)
        << "found before its own creation, which follows in file order";
    EXPECT_EQ(finder->stick->created, 1);
}

} // namespace
} // namespace lantern::testing
