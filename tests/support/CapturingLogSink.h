#pragma once

#include "core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// Keeps every line, so a test (or a benchmark's sanity check) can read what was reported.
class CapturingLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view line) override {
        lines.push_back({level, std::string(line)});
    }

    bool Contains(std::string_view fragment) const {
        for (const Line& line : lines) {
            if (line.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    int CountErrors() const {
        int count = 0;
        for (const Line& line : lines) {
            count += line.level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }

    std::string ErrorsJoined() const {
        std::string joined;
        for (const Line& line : lines) {
            if (line.level == LogLevel::Error) {
                joined += line.text;
                joined += '\n';
            }
        }
        return joined;
    }

    std::vector<Line> lines;
};

} // namespace lantern
