#include "system/ProgramLinkOpener.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"
#include "system/SystemServices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace lantern::testing {
namespace {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lantern-system-XXXXXX").string();
        // mkdtemp fills in the X's inside the string itself, so the pattern is a valid folder name
        // only after this line.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramLinkOpenerTest, TheLinkArrivesAsOneArgumentAndIsNeverRunAsACommand) {
    TempFolder folder;
    const std::string output = folder.File("opened.txt");
    const std::string marker = folder.File("ran");
    // A shell would split, expand or run parts of this link. If any of its touch commands ran, the
    // marker file would appear.
    const std::string link = "https://example.com/a b?q='x' \"y\";touch " + marker + " $(touch " + marker +
                             ") `touch " + marker + "` *";
    // printf repeats its format for each further argument, so a link split at its spaces would
    // print several bracketed lines instead of one. The doubled backslash leaves the newline for
    // printf to make.
    ProgramLinkOpener opener(
        ProgramLinkOpenerDef{.program = "printf", .arguments = {"<%s>\\n"}, .outputPath = output});
    std::string error;
    ASSERT_TRUE(opener.Open(link, error)) << error;
    // The child writes the file in its own time, so reading before it has ended could find the
    // file empty or absent.
    opener.WaitForAll();
    EXPECT_EQ(ReadAll(output), "<" + link + ">\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(opener.Running().empty());
}

TEST(ProgramLinkOpenerTest, AFinishedOpenerIsCollectedInTheNextFrame) {
    Engine engine;
    auto program = std::make_unique<ProgramLinkOpener>(ProgramLinkOpenerDef{.program = "true"});
    // Taken before the pointer is moved away; moving a unique_ptr leaves the object where it is,
    // so the reference stays valid while the new owner keeps it.
    ProgramLinkOpener& opener = *program;
    SystemServices* services = InstallSystem(engine, SystemDef{.linkOpener = std::move(program)});
    ASSERT_TRUE(services->OpenLink("https://example.com"));
    ASSERT_EQ(opener.Running().size(), 1u);
    pid_t child = opener.Running()[0];

    // Wait for it to end without collecting it, so the frame is what collects it.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    engine.Tick(0.02f);
    EXPECT_TRUE(opener.Running().empty());
    errno = 0;
    // A child that has ended but was not collected would return its id here. The result -1 with
    // ECHILD means that the frame has already collected it.
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), -1) << "no zombie left";
    EXPECT_EQ(errno, ECHILD);
}

TEST(ProgramLinkOpenerTest, AMissingOpenerIsAnErrorLine) {
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    SystemServices* services =
        InstallSystem(engine, SystemDef{.linkOpener = std::make_unique<ProgramLinkOpener>(
                                            ProgramLinkOpenerDef{.program = "lantern-no-such-opener"})});
    // The failed start must be known before OpenLink returns, as both the result and the log line
    // are checked without a tick.
    EXPECT_FALSE(services->OpenLink("https://example.com"));
    EXPECT_TRUE(log.Contains("OpenLink: cannot start 'lantern-no-such-opener'")) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern::testing
