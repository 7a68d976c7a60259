/*
 * Writes log lines to standard error, a file or both. The constructor settles the clock and tries
 * to open the file once; each write then formats a stamped line and sends it to whichever outputs
 * are in use. A null file pointer means there is no file output, whether none was asked for or the
 * opening failed.
 */
#include "system/PlatformLogSink.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace lantern {

PlatformLogSink::PlatformLogSink(PlatformLogSinkDef settings) : def(std::move(settings)) {
    // The clock is filled in before the file is opened, because the failure line below is stamped
    // with it.
    if (!def.clock) {
        def.clock = [] { return std::chrono::system_clock::now(); };
    }
    if (def.filePath.empty()) {
        return;
    }
    file = std::fopen(def.filePath.c_str(), "a");
    if (file == nullptr) {
        std::string line = FormatLine(def.clock(), LogLevel::Error,
                                      "log file '" + def.filePath + "' cannot be opened (" +
                                          std::strerror(errno) + "); logging to standard error only");
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

PlatformLogSink::~PlatformLogSink() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

void PlatformLogSink::Write(LogLevel level, std::string_view line) {
    std::string formatted = FormatLine(def.clock(), level, line);
    formatted += '\n';
    // One lock spans both outputs, so lines from different threads do not mix and come in the same
    // order in each.
    std::lock_guard<std::mutex> lock(mutex);
    if (def.toStandardError) {
        std::fwrite(formatted.data(), 1, formatted.size(), stderr);
    }
    if (file != nullptr) {
        std::fwrite(formatted.data(), 1, formatted.size(), file);
        std::fflush(file);
    }
}

std::string PlatformLogSink::FormatLine(std::chrono::system_clock::time_point time, LogLevel level,
                                        std::string_view line) {
    auto sinceEpoch = time.time_since_epoch();
    // Rounding down keeps the remainder within 0 to 999 ms even before 1970: -1 ms becomes second
    // -1 plus 999 ms, where truncation would leave a negative remainder.
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", stamp, static_cast<int>(millis));
    std::string formatted = withMillis;
    formatted += level == LogLevel::Error ? " [error] " : " [info] ";
    formatted += line;
    return formatted;
}

} // namespace lantern
