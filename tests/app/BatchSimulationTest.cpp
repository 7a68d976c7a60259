#include "lantern/BatchSimulation.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lantern {
namespace {

namespace fs = std::filesystem;

// Two planned matches: level 1 in both roles, one seed each.
LaunchOptions TwoMatches(const std::string& out) {
    LaunchOptions options;
    options.headless = true;
    options.simulate = true;
    options.level = 1;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.outPath = out;
    return options;
}

// A stand-in for the worker program: a shell script that writes `body`'s output, whatever the
// worker options it is given.
std::string FakeWorker(const ScratchFolder& folder, const std::string& body) {
    const std::string path = folder.Write("worker.sh", "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BatchSimulationTest, AWorkerLineThatIsNoPlannedMatchsFailsTheRunAndIsNamed) {
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {
             Case{"no tab", "1"},
             Case{"no number", "x\t{\"seed\":2}"},
             Case{"more than a number", "1x\t{\"seed\":2}"},
             Case{"past the plan", "2\t{\"seed\":2}"},
             Case{"a match written twice", "0\t{\"seed\":3}"},
             Case{"no line after the tab", "1\t"},
         }) {
        ScratchFolder folder;
        const std::string out = folder.File("out.jsonl");
        const std::string worker =
            FakeWorker(folder, std::string("printf '0\\t{\"seed\":1}\\n'\nprintf '%s\\n' '") + c.line + "'");
        testing::internal::CaptureStderr();
        const int status = BatchSimulation(TwoMatches(out), worker).Run();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_NE(said.find(std::string("a line that is not a planned match's: ") + c.line),
                  std::string::npos)
            << c.name << ": " << said;
        EXPECT_EQ(Contents(out), "{\"seed\":1}\n") << c.name << ": the lines before stay";
    }
}

TEST(BatchSimulationTest, AWorkerThatStopsWritingIsEndedAndTheRunFails) {
    ScratchFolder folder;
    const std::string out = folder.File("out.jsonl");
    // One line, then silence: the second match never comes.
    const std::string worker = FakeWorker(folder, "printf '0\\t{\"seed\":1}\\n'\nexec sleep 600");
    testing::internal::CaptureStderr();
    const int status = BatchSimulation(TwoMatches(out), worker, std::chrono::milliseconds(200)).Run();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("worker 0 wrote nothing for 0.2 s, so it is taken to hang and ended"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("1 of 2 matches written"), std::string::npos) << said;
    EXPECT_EQ(Contents(out), "{\"seed\":1}\n");
}

} // namespace
} // namespace lantern
