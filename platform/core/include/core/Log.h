#pragma once

#include <string_view>

namespace lantern {

enum class LogLevel { Info, Error };

// Where log lines go. The default sink writes to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Drops every line: for runs where the log is only noise, such as benchmarks.
class SilentLogSink : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// Information and error lines. Owned by whoever needs one (the engine owns the game's);
// it never throws and never stops the caller.
class Log {
public:
    Log();

    void Info(std::string_view line);
    void Error(std::string_view line);

    // The sink is not owned: it must outlive this log, or be replaced before it dies.
    void SetSink(LogSink* sink);
    LogSink* Sink() const { return sink; }

private:
    LogSink* sink;
};

// One kind of problem that its owner reports once: a piece missing from the content stays missing
// every frame, and the log should say so once, not every frame. Give each kind its own.
class LogOnce {
public:
    // Whether the line has been written; a caller whose line is costly to build asks first.
    bool Done() const { return done; }
    // Writes `line` to `log` the first time only.
    void Info(Log& log, std::string_view line);
    void Error(Log& log, std::string_view line);

private:
    bool done = false;
};

// A sink writing "[info] ..." / "[error] ..." to standard error.
LogSink& StandardErrorSink();

} // namespace lantern
