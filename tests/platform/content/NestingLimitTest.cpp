#include "content/ContentLibrary.h"
#include "content/ObjectTreeReader.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern {
namespace {

constexpr int LIMIT = ObjectTreeReader::MAX_DEPTH;

// Objects named "L", each the only child of the one before, `levels` deep; the innermost one
// holds `innermost` (more JSON of an object, such as a template to place).
std::string Nested(int levels, const std::string& innermost = "") {
    std::string text;
    for (int level = 1; level <= levels; ++level) {
        text += R"({"name": "L")";
        text += level == levels ? (innermost.empty() ? "" : ", " + innermost) : R"(, "children": [)";
    }
    for (int level = 1; level <= levels; ++level) {
        text += level == 1 ? "}" : "]}";
    }
    return text;
}

// How many levels the first-child chain below `object` has, the object being level 1.
int Levels(const WorldObject* object) {
    int levels = 0;
    for (; object != nullptr; object = object->Child(0)) {
        levels += 1;
    }
    return levels;
}

TEST(NestingLimitTest, ContentDeeperThanTheLimitIsLeftOutWithAnErrorNamingFileAndPath) {
    struct Case {
        const char* name;
        std::string scene;
        int levels;
        bool refused;
    };
    const std::string placeDeepTemplate = R"("template": "Deep")";
    for (const Case& c : {
             Case{"exactly at the limit", Nested(LIMIT), LIMIT, false},
             Case{"thousands of levels", Nested(9000), LIMIT, true},
             Case{"a template that fits", Nested(LIMIT - 40, placeDeepTemplate), LIMIT, false},
             Case{"a template that reaches past it", Nested(LIMIT - 39, placeDeepTemplate), LIMIT - 40, true},
         }) {
        ScratchFolder folder;
        folder.Write("scenes/Tower.json", R"({"objects": [)" + c.scene + "]}");
        folder.Write("Deep.json", Nested(41));
        CapturingLogSink log;
        Engine engine{EngineDef{.logSink = &log}};
        InstallContent(engine, ContentDef{.root = folder.path.string()});
        SceneLoader* scenes = InstallSceneLoader(engine);

        ASSERT_TRUE(scenes->LoadScene("Tower")) << c.name;
        ASSERT_EQ(engine.RootCount(), 1) << c.name;
        EXPECT_EQ(Levels(engine.RootAt(0)), c.levels) << c.name;
        EXPECT_EQ(log.CountErrors(), c.refused ? 1 : 0) << c.name << "\n" << log.ErrorsJoined();
        if (c.refused) {
            std::string error = log.ErrorsJoined();
            EXPECT_NE(error.find("Tower.json: object 'L/L/L/"), std::string::npos) << c.name << ": " << error;
            EXPECT_NE(error.find("deeper than " + std::to_string(LIMIT) + " levels"), std::string::npos)
                << c.name << ": " << error;
        }
    }
}

// "settings" holding one member "deeper" in each level, `levels` levels in all counting the
// settings object itself, with a number innermost.
std::string NestedSettings(int levels) {
    std::string text;
    for (int level = 1; level < levels; ++level) {
        text += R"({"deeper": )";
    }
    text += R"({"agentRadius": 0.5})";
    text += std::string(levels - 1, '}');
    return text;
}

TEST(NestingLimitTest, SettingsDeeperThanTheLimitAreLeftOutWithAnErrorNamingTheFile) {
    constexpr int SETTINGS_LIMIT = SceneLoader::MAX_SETTINGS_DEPTH;
    for (int levels : {SETTINGS_LIMIT, SETTINGS_LIMIT + 1, 200'000}) {
        SCOPED_TRACE(levels);
        const bool refused = levels > SETTINGS_LIMIT;
        ScratchFolder folder;
        folder.Write("scenes/Deep.json",
                     R"({"settings": )" + NestedSettings(levels) + R"(, "objects": [{"name": "Floor"}]})");
        CapturingLogSink log;
        Engine engine{EngineDef{.logSink = &log}};
        InstallContent(engine, ContentDef{.root = folder.path.string()});
        SceneLoader* scenes = InstallSceneLoader(engine);

        ASSERT_TRUE(scenes->LoadScene("Deep"));
        EXPECT_NE(engine.FindByName("Floor"), nullptr) << "the objects load all the same";
        EXPECT_EQ(scenes->CurrentSettings().empty(), refused);
        EXPECT_EQ(log.CountErrors(), refused ? 1 : 0) << log.ErrorsJoined();
        if (refused) {
            EXPECT_TRUE(log.Contains("Deep.json: \"settings\" nest deeper than " +
                                     std::to_string(SETTINGS_LIMIT) + " levels"))
                << log.ErrorsJoined();
        }
    }
}

} // namespace
} // namespace lantern
