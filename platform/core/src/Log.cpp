#include "core/Log.h"

#include <cstdio>

namespace lantern {

namespace {

class StandardError : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        const char* prefix = level == LogLevel::Error ? "[error] " : "[info] ";
        // A string_view need not end in a zero byte, so the precision bounds the read; `%.*s`
        // takes that precision as an int.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
};

} // namespace

LogSink& StandardErrorSink() {
    static StandardError sink;
    return sink;
}

Log::Log() : sink(&StandardErrorSink()) {}

void Log::Info(std::string_view line) {
    sink->Write(LogLevel::Info, line);
}

void Log::Error(std::string_view line) {
    sink->Write(LogLevel::Error, line);
}

// The pointer is kept without taking ownership, so the sink must outlive its use here. Null
// restores standard error, which is why Info and Error need no check.
void Log::SetSink(LogSink* newSink) {
    sink = newSink != nullptr ? newSink : &StandardErrorSink();
}

void LogOnce::Info(Log& log, std::string_view line) {
    if (!done) {
        done = true;
        log.Info(line);
    }
}

void LogOnce::Error(Log& log, std::string_view line) {
    if (!done) {
        done = true;
        log.Error(line);
    }
}

} // namespace lantern
