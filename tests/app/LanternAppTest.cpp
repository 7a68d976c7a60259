#include "lantern/CommandLine.h"
#include "lantern/GameApp.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"
#include "data/DynamicDataController.h"
#include "harness/WorldHash.h"
#include "prefs/PreferenceStore.h"
#include "prefs/Preferences.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lantern {
namespace {

namespace fs = std::filesystem;

TEST(CommandLineTest, ReadsEveryOptionAndRejectsBadOnesWithOneLine) {
    ParsedCommandLine good = ParseCommandLine(
        {"--headless", "--frames", "12", "--seed", "4294967295", "--store", "/tmp/s.db", "--content", "c"},
        "default");
    EXPECT_EQ(good.error, "");
    EXPECT_TRUE(good.options.headless);
    EXPECT_EQ(good.options.frames, 12);
    EXPECT_EQ(good.options.seed, 4294967295u);
    EXPECT_EQ(good.options.storePath, "/tmp/s.db");
    EXPECT_EQ(good.options.contentDir, "c");
    EXPECT_EQ(ParseCommandLine({}, "default").options.contentDir, "default");
    EXPECT_TRUE(ParseCommandLine({"--help"}, "").options.help);
    EXPECT_FALSE(good.options.playUnfocused);
    EXPECT_TRUE(ParseCommandLine({"--play-unfocused"}, "").options.playUnfocused);
    EXPECT_FALSE(good.options.debugLines);
    EXPECT_TRUE(ParseCommandLine({"--debug-lines"}, "").options.debugLines);
    LaunchOptions simulate = ParseCommandLine({"--headless", "--simulate", "--matches", "50", "--jobs", "8",
                                               "--level", "3", "--role", "hide", "--out", "o.jsonl"},
                                              "")
                                 .options;
    EXPECT_TRUE(simulate.simulate);
    EXPECT_EQ(simulate.matches, 50);
    EXPECT_EQ(simulate.jobs, 8);
    EXPECT_EQ(simulate.level, 3);
    EXPECT_EQ(simulate.role, GameManager::GameType::Hide);
    EXPECT_EQ(simulate.outPath, "o.jsonl");
    EXPECT_TRUE(ParseCommandLine({"--startup-time"}, "").options.startupTime);

    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    for (const Case& item : std::vector<Case>{
             {{"--bogus"}, "unknown option '--bogus'"},
             {{"--frames"}, "needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number"},
             {{"--frames", "-1"}, "--frames needs a whole number"},
             {{"--seed", "4294967296"}, "--seed needs a whole number"},
             {{"--store"}, "needs a value"},
             {{"--hash"}, "--hash needs --headless"},
             {{"--store", ""}, "--store needs a file path"},
             {{"--headless", "--match", "peek"}, "--match needs the role seek or hide"},
             {{"--match", "seek", "--matches", "2"}, "--matches needs --headless"},
             {{"--headless", "--matches", "3"}, "--matches needs --match"},
             {{"--headless", "--match", "hide", "--matches", "0"}, "--matches needs a whole number"},
             {{"--headless", "--match", "hide", "--demo"}, "--match plays the first level"},
             {{"--headless", "--autoplay", "--demo"}, "--autoplay plays the game itself"},
             {{"--autoplay", "--match", "seek"}, "--autoplay plays the game itself"},
             {{"--headless", "--role", "seeker"}, "--role needs seek or hide"},
             {{"--headless", "--simulate", "--jobs", "0"}, "--jobs needs a whole number from 1"},
             {{"--headless", "--level", "0"}, "--level needs a whole number from 1"},
             {{"--headless", "--match", "seek", "--jobs", "4"}, "--jobs needs --simulate"},
             {{"--headless", "--soak", "--jobs", "4"}, "--jobs needs --simulate"},
             {{"--record", "r.replay"}, "need --headless"},
             {{"--headless", "--simulate", "--soak"}, "choose one"},
             {{"--headless", "--record", "a", "--replay", "b"}, "choose one"},
             {{"--headless", "--out", "o.jsonl"}, "--out needs --simulate"},
             {{"--headless", "--match", "seek", "--soak"}, "--soak take --role"},
             {{"--headless", "--simulate", "--jobs", "2", "--simulate-worker", "2"}, "below --jobs"},
             {{"--startup-time", "--headless"}, "--startup-time times the game's own launch"},
             {{"--startup-time", "--demo"}, "--startup-time times the game's own launch"},
         }) {
        std::string error = ParseCommandLine(item.arguments, "").error;
        EXPECT_NE(error.find(item.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, ReadsAMatchRoleAndCount) {
    ParsedCommandLine parsed =
        ParseCommandLine({"--headless", "--match", "hide", "--seed", "7", "--matches", "3"}, "default");
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.matchRole, "hide");
    EXPECT_EQ(parsed.options.matches, 3);
    EXPECT_EQ(ParseCommandLine({"--headless", "--match", "seek"}, "").options.matches, 1);

    for (const std::vector<std::string>& autoplay :
         {std::vector<std::string>{"--headless", "--autoplay", "--matches", "4"},
          std::vector<std::string>{"--autoplay", "--matches", "4", "--frames", "600"}}) {
        ParsedCommandLine loop = ParseCommandLine(autoplay, "");
        EXPECT_EQ(loop.error, "") << "autoplay plays K matches, headless or in a window";
        EXPECT_TRUE(loop.options.autoplay);
        EXPECT_EQ(loop.options.matches, 4);
    }
}

// Each test starts with an empty scenes folder. The name depends only on the process id, so tests
// in one process reuse the path and rely on the destructor to clear it.
class GameAppTest : public ::testing::Test {
protected:
    GameAppTest() {
        folder = fs::temp_directory_path() / ("lantern-app-test-" + std::to_string(::getpid()));
        fs::create_directories(folder / "content" / "scenes");
    }
    ~GameAppTest() override { fs::remove_all(folder); }

    LaunchOptions Options() {
        LaunchOptions options;
        options.headless = true;
        options.frames = 3;
        options.contentDir = (folder / "content").string();
        options.storePath = (folder / "prefs.db").string();
        return options;
    }

    fs::path folder;
};

TEST_F(GameAppTest, AMissingContentFolderOrStartupSceneExitsWithStatusTwo) {
    LaunchOptions noFolder = Options();
    // First the content folder itself is absent; then it exists but holds no Startup.json.
    noFolder.contentDir = (folder / "absent").string();
    EXPECT_EQ(GameApp(noFolder).Run(), 2);
    EXPECT_EQ(GameApp(Options()).Run(), 2) << "no start-up scene in the folder";
}

TEST_F(GameAppTest, RunsTheStartupSceneHeadlessForTheAskedFrames) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // app reads it.
    std::ofstream(folder / "content" / "scenes" / "Startup.json") << R"({"objects": [{"name": "Hello"}]})";
    GameApp app(Options());
    EXPECT_EQ(app.Run(), 0);
    ASSERT_NE(app.GetEngine(), nullptr);
    EXPECT_EQ(app.GetEngine()->GetTime().FrameCount(), 3u);
    EXPECT_NE(app.GetEngine()->FindByName("Hello"), nullptr);
    EXPECT_TRUE(fs::exists(folder / "prefs.db"));
}

TEST_F(GameAppTest, PrintsTheWorldsHashAfterAHeadlessRunWhenAsked) {
    std::ofstream(folder / "content" / "scenes" / "Startup.json") << R"({"objects": [{"name": "Hello"}]})";
    LaunchOptions options = Options();
    options.printHash = true;
    GameApp app(options);
    testing::internal::CaptureStdout();
    ASSERT_EQ(app.Run(), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    char expected[64];
    std::snprintf(expected, sizeof expected, "world hash 0x%016llx after 3 frames\n",
                  static_cast<unsigned long long>(HashWorld(*app.GetEngine())));
    EXPECT_EQ(printed, expected);
}

TEST(ShippedContentTest, HeadlessMatchesPrintOneJsonLinePerSeed) {
    LaunchOptions options;
    options.headless = true;
    options.matchRole = "hide";
    options.seed = 4294967295u;
    options.matches = 2;
    options.contentDir = LANTERN_CONTENT_DIR;
    CapturingLogSink log;
    GameApp app(options, &log);
    testing::internal::CaptureStdout();
    ASSERT_EQ(app.Run(), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    for (size_t end = printed.find('\n'); end != std::string::npos; end = printed.find('\n', start)) {
        lines.push_back(nlohmann::json::parse(printed.substr(start, end - start)));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 2u) << printed;
    EXPECT_EQ(lines[0]["seed"], 4294967295u);
    EXPECT_EQ(lines[1]["seed"], 0u) << "seeds wrap round";
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(line["role"], "hide");
        EXPECT_TRUE(line["verdict"] == "seeker" || line["verdict"] == "hider") << line;
        EXPECT_TRUE(line["seeker"].get<std::string>().starts_with("Enemy ")) << line;
        EXPECT_TRUE(line["events"].is_array());
        EXPECT_LE(line["length"].get<double>(), 35.001);
    }
}

TEST(ShippedContentTest, TheGamesOwnStartupSceneLoadsWithoutErrors) {
    // Declared before the app, which holds its address, so that it is destroyed after it.
    CapturingLogSink log;
    LaunchOptions options;
    options.headless = true;
    options.frames = 2;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath =
        (fs::temp_directory_path() / ("lantern-shipped-" + std::to_string(::getpid()) + ".db")).string();
    GameApp app(options, &log);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    fs::remove(options.storePath);
}

TEST(ShippedContentTest, StartUpOpensTheLoadingScreenAndASecondRunFindsTheFirstRunsProgress) {
    const std::string storePath =
        (fs::temp_directory_path() / ("lantern-startup-" + std::to_string(::getpid()) + ".db")).string();
    LaunchOptions options;
    options.headless = true;
    options.frames = 5;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath = storePath;
    const std::string seekerRecord = R"({"Data":[1,0,0,0,0,0,0,0],"NumVideoWatch":[0,0,0,0,0,0,0,0]})";
    {
        CapturingLogSink log;
        GameApp first(options, &log);
        ASSERT_EQ(first.Run(), 0);
        ASSERT_TRUE(CanvasManager::Ins);
        const auto loading = CanvasManager::Ins->LoadedUI.find(UiConfig::Loading);
        ASSERT_NE(loading, CanvasManager::Ins->LoadedUI.end());
        EXPECT_TRUE(loading->second->Object().ActiveInWorld());
        ASSERT_TRUE(DynamicDataController::Ins);
        EXPECT_TRUE(DynamicDataController::Ins->IsLoadData);
        PreferenceStore& store = *PreferencesOf(*first.GetEngine());
        EXPECT_EQ(store.GetString("CurUnlockSeekerSkin", ""), seekerRecord);
        DynamicDataController::Ins->SetNumCoin(120);
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    }
    {
        CapturingLogSink log;
        GameApp second(options, &log);
        ASSERT_EQ(second.Run(), 0);
        EXPECT_EQ(DynamicDataController::Ins->NumCoin(), 120);
        EXPECT_TRUE(log.Contains(seekerRecord)) << "the stored record was read back";
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(storePath + suffix);
    }
}

} // namespace
} // namespace lantern
