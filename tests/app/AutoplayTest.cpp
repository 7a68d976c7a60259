#include "lantern/CommandLine.h"
#include "lantern/GameApp.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"

#include "core/Log.h"
#include "prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lantern {
namespace {

// Runs `lantern --headless --autoplay` and returns its JSON lines.
std::vector<nlohmann::json> Autoplay(const std::string& storePath, int matches, uint32_t seed,
                                     CapturingLogSink& log) {
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.matches = matches;
    options.seed = seed;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath = storePath;
    GameApp app(options, &log);
    testing::internal::CaptureStdout();
    EXPECT_EQ(app.Run(), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    for (size_t end = printed.find('\n'); end != std::string::npos; end = printed.find('\n', start)) {
        lines.push_back(nlohmann::json::parse(printed.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

TEST(AutoplayTest, PlaysTheLoopThroughItsScreensAndTheStoreHoldsWhatItsLinesAddUpTo) {
    ScratchFolder folder;
    const std::string store = folder.File("prefs.db");
    CapturingLogSink log;
    std::vector<nlohmann::json> lines = Autoplay(store, 4, 5, log);
    ASSERT_EQ(lines.size(), 4u);
    int balance = 0;
    int level = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["match"], i + 1);
        EXPECT_EQ(line["level"], level) << "each match starts at the level the last one saved";
        EXPECT_EQ(line["role"], (5 + i) % 2 == 0 ? "seek" : "hide") << "the roles alternate";
        const bool win = line["verdict"] == "win";
        EXPECT_TRUE(win || line["verdict"] == "lose");
        if (win) {
            EXPECT_GE(line["coins"].get<int>(), 200) << "a win credits its bonus";
        }
        EXPECT_GE(line["coins"].get<int>(), 0);
        balance += line["coins"].get<int>();
        EXPECT_EQ(line["balance"], balance);
        level += win ? 1 : 0;
        EXPECT_EQ(line["nextLevel"], level);
    }
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    {
        Log storeLog;
        PreferenceStore saved = PreferenceStore::Open(store, storeLog);
        EXPECT_EQ(saved.GetInt("NumCoin", 0), balance);
        EXPECT_EQ(saved.GetInt("CurLevel", 0), level - 1);
    }

    std::vector<nlohmann::json> next = Autoplay(store, 1, 6, log);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["level"], level) << "a second run goes on from the saved progress";
    EXPECT_EQ(next[0]["balance"], balance + next[0]["coins"].get<int>());
}

} // namespace
} // namespace lantern
