#include "DataTestWorld.h"
#include "support/CapturingLogSink.h"

#include "prefs/PreferenceStore.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace lantern {
namespace {

// How many writes the parent waits to hear of before it kills the writer.
constexpr int ACKNOWLEDGED_BEFORE_KILL = 60;

TEST_F(DataTest, EveryAcknowledgedWriteSurvivesTheProcessBeingKilled) {
    // The child's side, which uses no checks of the test framework: it starts the game's
    // progress over the store file, then writes coins, video counts and an unlock for ever,
    // telling the parent the number of each step once the step's writes have returned.
    auto writeProgressUntilKilled = [this](int ackFd) {
        TestWorld& run = NewRun();
        run.Load("Startup");
        run.Frame(10);
        DynamicDataController* progress = DynamicDataController::Ins.Get();
        if (progress == nullptr || !progress->IsLoadData) {
            _exit(3);
        }
        for (int32_t step = 1;; ++step) {
            progress->SetNumCoin(step);
            progress->OnSkinVideoWatch(SkinType::Seeker, 1);
            if (step == 5) {
                progress->OnSkinUnlock(SkinType::Seeker, 2);
            }
            if (write(ackFd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) {
                _exit(4);
            }
        }
    };
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        writeProgressUntilKilled(pipeFds[1]);
    }
    close(pipeFds[1]);
    int32_t acknowledged = 0;
    while (acknowledged < ACKNOWLEDGED_BEFORE_KILL) {
        int32_t step = 0;
        if (read(pipeFds[0], &step, sizeof step) != static_cast<ssize_t>(sizeof step)) {
            break;
        }
        acknowledged = step;
    }
    // Killed in the middle of the stream: the child is busy with its next step.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child may have gone on for a few steps before the signal landed; what it said of
    // them is still in the pipe, and those writes were acknowledged too.
    for (int32_t step = 0; read(pipeFds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step);) {
        acknowledged = step;
    }
    close(pipeFds[0]);
    ASSERT_GE(acknowledged, ACKNOWLEDGED_BEFORE_KILL) << "the writer stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    CapturingLogSink reopenLog;
    Log log;
    log.SetSink(&reopenLog);
    PreferenceStore store = PreferenceStore::Open(storePath, log);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(reopenLog.CountErrors(), 0) << reopenLog.ErrorsJoined();
    const int32_t coins = store.GetInt(DynamicDataController::CoinPrefString, -1);
    EXPECT_GE(coins, acknowledged);
    EXPECT_LE(coins, acknowledged + 1);
    std::string problem;
    std::optional<SkinSaveData> record =
        SkinSaveData::FromJson(store.GetString(DynamicDataController::SeekerSkinPrefString, ""), problem);
    ASSERT_TRUE(record.has_value()) << problem;
    ASSERT_EQ(record->NumVideoWatch.size(), 3u);
    EXPECT_GE(record->NumVideoWatch[1], acknowledged);
    EXPECT_LE(record->NumVideoWatch[1], acknowledged + 1);
    EXPECT_EQ(record->Data, (std::vector<int32_t>{1, 0, 1}));
}

TEST_F(DataTest, ADamagedStoreIsMovedAsideAndTheGameStartsFromDefaults) {
    scratch.Write("prefs.db", std::string(4096, 'x'));
    DynamicDataController& progress = StartUp();
    EXPECT_EQ(log.CountErrors(), 1) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(Store().IsPersistent());
    EXPECT_EQ(progress.NumCoin(), 0);
    EXPECT_EQ(Stored(DynamicDataController::SeekerSkinPrefString),
              R"({"Data":[1,0,0],"NumVideoWatch":[0,0,0]})");
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path)) {
        asideFiles += entry.path().filename().string().starts_with("prefs.db.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(asideFiles, 1) << "the damaged file is kept";
}

TEST_F(DataTest, AStoreThatCannotBeOpenedPlaysFromMemoryAndSaysSoOnce) {
    storePath = scratch.path.string(); // a folder, not a file
    DynamicDataController& progress = StartUp();
    progress.SetNumCoin(30);
    progress.OnSkinUnlock(SkinType::Seeker, 1);
    progress.TurnOnOffVibrate();
    world->Frame(3);
    EXPECT_FALSE(Store().IsPersistent());
    EXPECT_EQ(progress.NumCoin(), 30);
    EXPECT_EQ(progress.SeekerSkinData.Data, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(log.CountErrors(), 1) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("kept in memory for this run only"));
}

} // namespace
} // namespace lantern
