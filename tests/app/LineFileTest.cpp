#include "lantern/LineFile.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace lantern {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A reader that looks while the file is still open, as one does after the run is killed, finds
// every line written so far and nothing held back.
TEST(LineFileTest, EachLineIsInTheFileWholeAsSoonAsItIsWritten) {
    ScratchFolder folder;
    const std::string path = folder.Write("out.jsonl", "an older run's lines\n");
    LineFile out;
    std::string error;
    ASSERT_TRUE(out.Open(path, error)) << error;
    EXPECT_EQ(Contents(path), "");
    std::string expected;
    for (const std::string& line :
         {std::string("{\"seed\":1}"), std::string(10000, 'x'), std::string("{\"seed\":3}")}) {
        ASSERT_TRUE(out.Write(line));
        expected += line + "\n";
        EXPECT_EQ(Contents(path), expected);
    }
    EXPECT_TRUE(out.Close(error)) << error;
}

TEST(LineFileTest, AFileThatCannotBeOpenedOrTakeALineSaysSo) {
    ScratchFolder folder;
    LineFile out;
    std::string error;
    EXPECT_FALSE(out.Open(folder.path.string(), error));
    EXPECT_NE(error.find("cannot write " + folder.path.string()), std::string::npos) << error;

    // A disk with no room: the run's end reports it, and later lines are not tried.
    LineFile full;
    ASSERT_TRUE(full.Open("/dev/full", error)) << error;
    EXPECT_FALSE(full.Write("{\"seed\":1}"));
    EXPECT_FALSE(full.Write("{\"seed\":2}"));
    error.clear();
    EXPECT_FALSE(full.Close(error));
    EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
}

} // namespace
} // namespace lantern
