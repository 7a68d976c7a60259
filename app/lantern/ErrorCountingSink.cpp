#include "lantern/ErrorCountingSink.h"

#include <cstdio>

namespace lantern {

void ErrorCountingSink::Write(LogLevel level, std::string_view line) {
    if (level != LogLevel::Error) {
        return;
    }
    errors += 1;
    std::fprintf(stderr, "%s%.*s\n", prefix.c_str(), static_cast<int>(line.size()), line.data());
}

} // namespace lantern
