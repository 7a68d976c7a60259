#pragma once

#include "core/Log.h"

#include <string>

namespace lantern {

// Error lines as standard error shows them; a batch of matches prints its JSON and its
// problems, not a line for every level load.
inline constexpr const char* ERROR_LINE_PREFIX = "[error] ";

// For runs of many matches: information lines are dropped (every match would repeat them), and
// error lines go to standard error with `prefix` before them, and are counted.
class ErrorCountingSink : public LogSink {
public:
    explicit ErrorCountingSink(std::string prefix) : prefix(std::move(prefix)) {}

    void Write(LogLevel level, std::string_view line) override;
    int Errors() const { return errors; }

private:
    std::string prefix;
    int errors = 0;
};

} // namespace lantern
