#pragma once

#include "core/Log.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace lantern {

struct PlatformLogSinkDef {
    bool toStandardError = true;
    // Also appended to this file; empty: no file.
    std::string filePath;
    // nullptr: the system clock. Tests give a fixed one.
    std::function<std::chrono::system_clock::time_point()> clock;
};

// The platform's log: each line with its time (UTC, milliseconds) and level, to standard
// error and optionally to a file, flushed line by line so that a crash loses nothing.
// Lines may come from any thread. Made before the engine and given to it in EngineDef.
class PlatformLogSink : public LogSink {
public:
    explicit PlatformLogSink(PlatformLogSinkDef def = {});
    ~PlatformLogSink() override;
    PlatformLogSink(const PlatformLogSink&) = delete;
    PlatformLogSink& operator=(const PlatformLogSink&) = delete;

    void Write(LogLevel level, std::string_view line) override;
    // False when no file was asked for or it could not be opened.
    bool HasFile() const { return file != nullptr; }

    // "2024-05-06T07:08:09.123Z [info] text"
    static std::string FormatLine(std::chrono::system_clock::time_point time, LogLevel level,
                                  std::string_view line);

private:
    PlatformLogSinkDef def;
    std::mutex mutex;
    std::FILE* file = nullptr;
};

} // namespace lantern
