#include "prefs/PreferenceStore.h"
#include "support/CapturingLogSink.h"

#include "core/Log.h"
#include "platform/prefs/FileBytes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lantern {
namespace {

// Member order matters here. The path initializer calls folder, so folder must be declared first,
// and log holds the address of sink, so sink is declared before it and destroyed after it.
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() { log.SetSink(&sink); }

    PreferenceStore Open() { return PreferenceStore::Open(path, log); }

    ScratchFolder folder;
    std::string path = folder.File("nested/folder/prefs.db");
    CapturingLogSink sink;
    Log log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
    // Longer than SQLite's largest page of 65536 bytes, so the value has to be split over several
    // pages and joined again on reading.
    const std::string big(100000, 'x');
    {
        PreferenceStore store = Open();
        ASSERT_TRUE(store.IsPersistent()) << sink.ErrorsJoined();
        store.SetInt("NumCoin", 250);
        store.SetInt("NumCoin", 310);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.SetString("CurUnlockSeekerSkin", R"({"unlocked":[0,3],"watched":[0,1]})");
        // Views without data, which SQLite would take for NULL if passed on as they are.
        store.SetString("empty", std::string_view());
        store.SetInt(std::string_view(), 9);
        store.SetString("big", big);
        // A key holds one value of one kind: the text replaces the 5, so after the reopen GetInt
        // falls back to its default of -1 instead of finding the old number.
        store.SetInt("switched", 5);
        store.SetString("switched", "now text");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    PreferenceStore store = Open();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("NumCoin", 0), 310);
    EXPECT_EQ(store.GetInt("lowest", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("highest", 0), INT_MAX);
    EXPECT_EQ(store.GetString("CurUnlockSeekerSkin", "o"), R"({"unlocked":[0,3],"watched":[0,1]})");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "o"), "");
    EXPECT_EQ(store.GetInt("", 0), 9);
    EXPECT_EQ(store.GetString("big", ""), big);
    EXPECT_EQ(store.GetString("switched", "o"), "now text");
    EXPECT_EQ(store.GetInt("switched", -1), -1);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherKindReadAsDefault) {
    // The file store and the memory store must give the same answers, since callers may get either
    // one from Open.
    for (bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "file store" : "memory store");
        PreferenceStore store = persistent ? Open() : PreferenceStore::InMemory(log);
        EXPECT_EQ(store.IsPersistent(), persistent);
        store.SetInt("number", 7);
        store.SetString("text", "seven");

        EXPECT_EQ(store.GetInt("absent", 42), 42);
        EXPECT_EQ(store.GetString("absent", "o"), "o");
        EXPECT_FALSE(store.HasKey("absent"));
        // Kinds are not converted: a number asked for as text, or text as a number, reads like an
        // absent key, although HasKey still finds it.
        EXPECT_EQ(store.GetInt("text", -1), -1);
        EXPECT_EQ(store.GetString("number", "o"), "o");
        EXPECT_TRUE(store.HasKey("number"));
        EXPECT_TRUE(store.HasKey("text"));

        store.DeleteKey("number");
        // Deleting a key that is not there is no error; the count after the loop would show one.
        store.DeleteKey("absent");
        EXPECT_FALSE(store.HasKey("number"));
        EXPECT_EQ(store.GetInt("number", 3), 3);
    }
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(PreferenceStoreTest, AnyKeyTextIsData) {
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "''",
        "'; DROP TABLE preferences; --",
        "x' OR '1'='1",
        "?1",
        ":key",
        "@key",
        "$key",
        "ключ",
        "鍵 🔑",
        "a\tb\nc",
        "Key",
        "key",
        "key ",
        " key",
        "%",
        "_",
        "\\",
        "NULL",
    };
    const std::string quotedValue = "it's \"quoted\"'); DELETE FROM preferences; --";
    {
        PreferenceStore store = Open();
        store.SetString("plain", quotedValue);
        // Each key stores its own index, so keys that were merged would show up: if case were
        // ignored, "Key" (13) would read back as 14, the value written later for "key".
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store.SetInt(keys[i], static_cast<int>(i));
        }
        // Only this exact key may go. The doubled quote and the other keys containing quotes must
        // keep their values, so -1 is expected for this one alone.
        store.DeleteKey("'");
    }
    PreferenceStore store = Open();
    EXPECT_FALSE(store.HasKey("'"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int expected = keys[i] == "'" ? -1 : static_cast<int>(i);
        EXPECT_EQ(store.GetInt(keys[i], -1), expected) << "key [" << keys[i] << "]";
    }
    EXPECT_EQ(store.GetString("plain", ""), quotedValue);
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(PreferenceStoreTest, UnopenablePathFallsBackToMemory) {
    // A regular file standing where two of the cases need a folder, so no parent folder can be
    // created below it.
    WriteBytes(folder.File("plain-file"), "x");
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {folder.path.string(), "is a folder"},
        {folder.File("plain-file/prefs.db"), "cannot create folder"},
        {folder.File("plain-file/deeper/prefs.db"), "cannot create folder"},
        {"", "no path given"},
    };
    for (const Case& unopenable : cases) {
        SCOPED_TRACE(unopenable.path);
        // A fresh sink for each case lets the error count start at zero. It is declared before the
        // store, so it outlives it.
        CapturingLogSink caseSink;
        log.SetSink(&caseSink);
        PreferenceStore store = PreferenceStore::Open(unopenable.path, log);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(caseSink.CountErrors(), 1) << caseSink.ErrorsJoined();
        EXPECT_TRUE(caseSink.Contains("'" + unopenable.path + "'")) << caseSink.ErrorsJoined();
        EXPECT_TRUE(caseSink.Contains(unopenable.reason)) << caseSink.ErrorsJoined();
        EXPECT_TRUE(caseSink.Contains("in memory")) << caseSink.ErrorsJoined();

        store.SetInt("NumCoin", 12);
        store.SetString("MoreGame", "yes");
        EXPECT_EQ(store.GetInt("NumCoin", 0), 12);
        EXPECT_EQ(store.GetString("MoreGame", ""), "yes");
        // The fallback is reported once, at opening; later writes go to memory without further
        // errors.
        EXPECT_EQ(caseSink.CountErrors(), 1);
    }
    // The last caseSink is gone by now, so log must stop pointing at it.
    log.SetSink(&sink);
    EXPECT_EQ(ReadBytes(folder.File("plain-file")), "x");
}

// Builds a database holding only what sql makes, in the old rollback-journal mode.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A failed statement is recorded without returning, so the connection is still closed below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts one entry per database moved aside: SQLite's companion files share the prefix and would
// otherwise inflate the number. Directory order is unspecified, so callers must not rely on the
// order of the result.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.db.damaged-") && !companion) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& file) {
             std::string garbage;
             // The bytes start 11, 48, 85 and wrap at 256. SQLite expects its files to begin with
             // the text "SQLite format 3", so this is rejected at the header.
             for (int i = 0; i < 3000; ++i) {
                 garbage += static_cast<char>((i * 37 + 11) % 256);
             }
             WriteBytes(file, garbage);
         }},
        {"wrong columns",
         [](const std::string& file) {
             // A valid SQLite file whose table merely has the wrong shape, so the damage can be
             // found only by looking at the columns.
             MakeDatabase(file, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT);"
                                "INSERT INTO preferences VALUES ('NumCoin', '5');");
         }},
        {"trashed table page",
         [this](const std::string& file) {
             {
                 // The inner scope closes the store before its file is patched as bytes; an open
                 // connection could still write to it afterwards.
                 PreferenceStore store = PreferenceStore::Open(file, log);
                 for (int i = 0; i < 50; ++i) {
                     store.SetInt("key" + std::to_string(i), i);
                 }
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GE(bytes.size(), 8192u);
             // With SQLite's default page size of 4096 this overwrites exactly the second page and
             // leaves the header and schema on the first intact. The page now starts with 0xA5,
             // which is no valid b-tree page type.
             for (std::size_t i = 4096; i < 8192; ++i) {
                 bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
             }
             WriteBytes(file, bytes);
         }},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // A folder per case keeps the files moved aside by earlier cases out of this one's count.
        const std::filesystem::path caseFolder = folder.path / damaged.name;
        std::filesystem::create_directories(caseFolder);
        const std::string file = (caseFolder / "prefs.db").string();
        damaged.damage(file);
        // Taken before Open, which moves the file away, so that the moved copy can be compared
        // byte for byte.
        const std::string original = ReadBytes(file);
        ASSERT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();

        {
            PreferenceStore store = PreferenceStore::Open(file, log);
            EXPECT_TRUE(store.IsPersistent());
            ASSERT_EQ(sink.CountErrors(), 1) << sink.ErrorsJoined();
            EXPECT_TRUE(sink.Contains("preference store '" + file + "' is damaged")) << sink.ErrorsJoined();
            EXPECT_FALSE(store.HasKey("NumCoin"));
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
        }
        const std::vector<std::filesystem::path> aside = AsideFiles(caseFolder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0].string()), original);
        EXPECT_TRUE(sink.Contains("moved it to '" + aside[0].string() + "'")) << sink.ErrorsJoined();

        // The replacement must be a sound database itself: it keeps the new value and opens
        // without a second error.
        PreferenceStore reopened = PreferenceStore::Open(file, log);
        EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
        EXPECT_EQ(sink.CountErrors(), 1) << sink.ErrorsJoined();
        // The sink is shared by all cases, and the next one asserts that it starts without errors.
        sink.lines.clear();
    }
}

// The same path is damaged twice, so the second move must pick a name that does not overwrite the
// first copy.
TEST_F(PreferenceStoreTest, EveryDamagedFileIsKept) {
    const std::string file = folder.File("prefs.db");
    for (const char* garbage :
         {"first garbage, long enough to not be a database", "second garbage, also junk"}) {
        WriteBytes(file, garbage);
        PreferenceStore store = PreferenceStore::Open(file, log);
        EXPECT_TRUE(store.IsPersistent());
    }
    EXPECT_EQ(sink.CountErrors(), 2) << sink.ErrorsJoined();
    std::vector<std::string> kept;
    for (const std::filesystem::path& aside : AsideFiles(folder.path)) {
        kept.push_back(ReadBytes(aside.string()));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage, long enough to not be a database",
                                              "second garbage, also junk"}));
}

// Runs in a child process, whose file size limit makes the file system refuse a write as a full
// disk would. Returns which expectation failed, or 0.
int WriteBeyondFileSizeLimit(const std::string& path) {
    CapturingLogSink sink;
    Log log;
    log.SetSink(&sink);
    PreferenceStore store = PreferenceStore::Open(path, log);
    store.SetInt("before", 1);
    if (!store.IsPersistent() || sink.CountErrors() != 0) {
        return 10;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 256 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return 11;
    }
    const std::string big(1024 * 1024, 'b');
    store.SetString("big", big);
    if (sink.CountErrors() != 1 || !sink.Contains("could not save preference 'big' to '" + path + "'")) {
        return 12;
    }
    // A full disk stays full: the next refusal is not told again.
    store.SetString("bigger", big + big);
    if (sink.CountErrors() != 1) {
        return 14;
    }
    return store.GetString("big", "") == big && store.GetString("bigger", "") == big + big ? 0 : 13;
}

TEST_F(PreferenceStoreTest, RefusedWriteHoldsForTheRunAndLeavesTheFileSound) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaves at once, so the child neither runs the remaining tests nor destroys its copy of
        // the fixture, which shares the scratch folder with the parent.
        _exit(WriteBeyondFileSizeLimit(path));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The child has ended and its limit never applied to this process, so this reads what really
    // reached the disk: the earlier value, and no trace of the refused one.
    PreferenceStore store = Open();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("before", 0), 1);
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

// Runs in a child process as a user without the power to write over permissions. Opens the
// store that ReadOnlyStoreIsReadAndPlaysOnInMemory left at path; returns which expectation
// failed, or 0.
int OpenReadOnlyStore(const std::string& path, uid_t user, gid_t group) {
    if (geteuid() == 0 && (setgid(group) != 0 || setuid(user) != 0)) {
        return 99;
    }
    CapturingLogSink sink;
    Log log;
    log.SetSink(&sink);
    PreferenceStore store = PreferenceStore::Open(path, log);
    if (store.IsPersistent()) {
        return 10;
    }
    if (store.GetInt("NumCoin", 0) != 450 || store.GetString("CurUnlockHiderSkin", "") != "[1,1]") {
        return 11;
    }
    if (sink.CountErrors() != 1 || !sink.Contains("'" + path + "'") || !sink.Contains("will not be saved")) {
        return 12;
    }
    store.SetInt("NumCoin", 650);
    store.DeleteKey("CurUnlockHiderSkin");
    if (store.GetInt("NumCoin", 0) != 650 || store.HasKey("CurUnlockHiderSkin")) {
        return 13;
    }
    return sink.CountErrors() == 1 ? 0 : 14;
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsReadAndPlaysOnInMemory) {
    namespace fs = std::filesystem;
    // Permission bits bind root only in name, so a root run opens the store as nobody.
    constexpr uid_t NOBODY = 65534;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms passable =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms open = passable | fs::perms::owner_write;
    struct Case {
        const char* name;
        // Inside the scratch folder.
        std::string folder;
        bool isFolderLocked;
    };
    const Case cases[] = {
        {"read-only file", "store", false},
        {"read-only folder", "store", true},
        // Read through a URI, where these characters would mean something.
        {"a folder named like URI parameters", "odd?immutable=0&mode=rwc#%41", false},
    };
    fs::permissions(folder.path, open);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path storeFolder = folder.path / c.folder;
        const std::string file = (storeFolder / "prefs.db").string();
        fs::remove_all(storeFolder);
        {
            PreferenceStore store = PreferenceStore::Open(file, log);
            store.SetInt("NumCoin", 450);
            store.SetString("CurUnlockHiderSkin", "[1,1]");
        }
        if (geteuid() == 0) {
            ASSERT_EQ(chown(storeFolder.c_str(), NOBODY, NOBODY), 0);
            ASSERT_EQ(chown(file.c_str(), NOBODY, NOBODY), 0);
        }
        fs::permissions(c.isFolderLocked ? storeFolder : fs::path(file),
                        c.isFolderLocked ? passable : readOnly);
        const std::string bytes = ReadBytes(file);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            _exit(OpenReadOnlyStore(file, NOBODY, NOBODY));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        fs::permissions(storeFolder, open);
        ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
        if (WEXITSTATUS(status) == 99) {
            GTEST_SKIP() << "cannot run as an unprivileged user here";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(ReadBytes(file), bytes) << "the file is left as it was";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(storeFolder)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"prefs.db"}) << "and nothing is left beside it";
    }
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

// An absolute data folder wins, with or without a trailing slash. A relative one is ignored in
// favour of the home folder, and with neither the result is a bare file name, relative to the
// working directory.
TEST(DefaultStorePathFor, FollowsTheDataFolderRules) {
    struct Case {
        std::string_view xdgDataHome;
        std::string_view home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/lantern/prefs.db"},
        {"/data/", "", "/data/lantern/prefs.db"},
        {"", "/home/ann", "/home/ann/.local/share/lantern/prefs.db"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/lantern/prefs.db"},
        {"", "", "lantern-prefs.db"},
    };
    for (const Case& paths : cases) {
        EXPECT_EQ(DefaultStorePathFor(paths.xdgDataHome, paths.home), paths.expected)
            << "XDG_DATA_HOME=" << paths.xdgDataHome << " HOME=" << paths.home;
    }
}

} // namespace
} // namespace lantern
