#include "prefs/PreferenceStore.h"
#include "support/CapturingLogSink.h"

#include "core/Log.h"
#include "platform/prefs/FileBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lantern {
namespace {

// Far more than any round waits for, so the child is always killed mid-run.
constexpr int MAX_WRITES = 1000000;
constexpr int ROUNDS = 4;

std::string KeyOf(int round, int index) {
    return "r" + std::to_string(round) + "/k" + std::to_string(index);
}
std::string LastKeyOf(int round) {
    return "r" + std::to_string(round) + "/last";
}
std::string TextOf(int index) {
    return "value 'number' " + std::to_string(index);
}

// Write index of a round: an integer, a string, or an overwrite of the round's "last" key.
void WriteNumbered(PreferenceStore& store, int round, int index) {
    if (index % 3 == 0) {
        store.SetInt(KeyOf(round, index), index);
    } else if (index % 3 == 1) {
        store.SetString(KeyOf(round, index), TextOf(index));
    } else {
        store.SetInt(LastKeyOf(round), index);
    }
}

// The child: writes until killed, reporting each index once its write has returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int reportFd) {
    CapturingLogSink sink;
    Log log;
    log.SetSink(&sink);
    PreferenceStore store = PreferenceStore::Open(path, log);
    if (!store.IsPersistent() || sink.CountErrors() != 0) {
        _exit(2);
    }
    for (int index = 0; index < MAX_WRITES; ++index) {
        WriteNumbered(store, round, index);
        if (sink.CountErrors() != 0) {
            _exit(3);
        }
        if (write(reportFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) {
            _exit(4);
        }
    }
    _exit(0);
}

// Reads one report; false at the end of the pipe.
bool ReadReport(int fd, int& index) {
    char* bytes = reinterpret_cast<char*>(&index);
    std::size_t got = 0;
    while (got < sizeof index) {
        const ssize_t count = read(fd, bytes + got, sizeof index - got);
        if (count <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(count);
    }
    return true;
}

// Runs one child, kills it after killAfter reports, and returns the highest index it reported.
int RunAndKill(const std::string& path, int round, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return -1;
    }
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, round, fds[1]);
    }
    close(fds[1]);
    int reported = -1;
    int index = 0;
    while (reported + 1 < killAfter && ReadReport(fds[0], index)) {
        EXPECT_EQ(index, reported + 1);
        reported = index;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe are writes that finished before the kill.
    while (ReadReport(fds[0], index)) {
        reported = index;
    }
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself with status " << WEXITSTATUS(status);
    EXPECT_GE(reported + 1, killAfter);
    return reported;
}

void ExpectRoundHeld(const PreferenceStore& store, int round, int reported) {
    int lastReported = -1;
    for (int index = 0; index <= reported; ++index) {
        if (index % 3 == 0) {
            ASSERT_EQ(store.GetInt(KeyOf(round, index), -1), index) << KeyOf(round, index);
        } else if (index % 3 == 1) {
            ASSERT_EQ(store.GetString(KeyOf(round, index), ""), TextOf(index)) << KeyOf(round, index);
        } else {
            lastReported = index;
        }
    }
    // The killed write may have finished without being reported, so "last" may be one step ahead.
    const int last = store.GetInt(LastKeyOf(round), -1);
    EXPECT_TRUE(last == lastReported || last == lastReported + 3)
        << LastKeyOf(round) << " = " << last << ", last reported " << lastReported;
}

TEST(PreferenceStoreCrash, KilledWriterLosesNoReportedWrite) {
    ScratchFolder folder;
    const std::string path = folder.File("prefs.db");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfter(50, 2000);
    std::vector<int> reportedPerRound;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        reportedPerRound.push_back(RunAndKill(path, round, killAfter(random)));

        CapturingLogSink sink;
        Log log;
        log.SetSink(&sink);
        PreferenceStore store = PreferenceStore::Open(path, log);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
        for (int earlier = 0; earlier <= round; ++earlier) {
            ExpectRoundHeld(store, earlier, reportedPerRound[earlier]);
        }
    }
}

} // namespace
} // namespace lantern
