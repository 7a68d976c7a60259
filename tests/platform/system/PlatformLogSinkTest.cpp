/*
 * Checks the text of log lines and where they go: standard error, a file, or both. FixedClock
 * gives each sink the same time, so whole lines can be compared exactly. Sinks are created in
 * inner scopes or after capture starts, because what is written depends on when a sink opens and
 * closes.
 */
#include "system/PlatformLogSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace lantern::testing {
namespace {

using namespace std::chrono;

// 2024-05-06 07:08:09.123 UTC
const system_clock::time_point FIXED_TIME = system_clock::time_point(seconds(1714979289) + milliseconds(123));

// Takes the settings by value, so a test can pass a braced list and get it back with only the
// clock replaced.
PlatformLogSinkDef FixedClock(PlatformLogSinkDef def) {
    def.clock = [] { return FIXED_TIME; };
    return def;
}

std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlatformLogSinkTest, LinesCarryTheirTimeAndLevel) {
    EXPECT_EQ(PlatformLogSink::FormatLine(FIXED_TIME, LogLevel::Info, "started"),
              "2024-05-06T07:08:09.123Z [info] started");
    // Five milliseconds after the epoch show that the fraction is padded to three digits.
    EXPECT_EQ(PlatformLogSink::FormatLine(system_clock::time_point(milliseconds(5)), LogLevel::Error, "x"),
              "1970-01-01T00:00:00.005Z [error] x");
}

TEST(PlatformLogSinkTest, WritesToStandardErrorAndAppendsToItsFile) {
    // The process id keeps test runs at the same time out of each other's file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("lantern-log-" + std::to_string(getpid()))).string();
    // The sink appends, so a file left by an earlier run with the same id would spoil the exact
    // comparison below.
    std::filesystem::remove(file);
    {
        PlatformLogSink first(FixedClock({.toStandardError = false, .filePath = file}));
        ASSERT_TRUE(first.HasFile());
        first.Write(LogLevel::Info, "one");
    }
    ::testing::internal::CaptureStderr();
    {
        PlatformLogSink second(FixedClock({.filePath = file}));
        second.Write(LogLevel::Error, "two");
        // Read while the second sink is still open, so text held back until its destructor would
        // be missing.
        EXPECT_EQ(ReadAll(file),
                  "2024-05-06T07:08:09.123Z [info] one\n2024-05-06T07:08:09.123Z [error] two\n")
            << "flushed at once, appended after the earlier run";
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "2024-05-06T07:08:09.123Z [error] two\n");
    std::filesystem::remove(file);
}

TEST(PlatformLogSinkTest, AFileThatCannotBeOpenedLeavesStandardError) {
    ::testing::internal::CaptureStderr();
    // Capture is already on here, so a complaint made while the file is being opened is caught as
    // well.
    PlatformLogSink sink(FixedClock({.filePath = "/nonexistent-folder/lantern.log"}));
    sink.Write(LogLevel::Info, "still here");
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.HasFile());
    EXPECT_NE(written.find("[error] log file '/nonexistent-folder/lantern.log' cannot be opened"),
              std::string::npos);
    EXPECT_NE(written.find("[info] still here\n"), std::string::npos);
}

} // namespace
} // namespace lantern::testing
