#pragma once

#include <string>

namespace lantern {

// The loading state of one kind of advert: at most one load at a time, and after a failed
// load a pause that doubles with each failure in a row, up to 64 s.
class AdLoadSlot {
public:
    enum class State { Idle, Loading, Ready, Showing, WaitingToRetry };

    static constexpr int MAX_BACKOFF_EXPONENT = 6;

    // [Units: s] 2^min(6, n) for n >= 1 failures in a row.
    static double RetryDelaySeconds(int failuresInRow);

    State GetState() const { return state; }
    bool IsReady() const { return state == State::Ready; }
    int FailuresInRow() const { return failuresInRow; }
    int LoadAttempts() const { return loadAttempts; }
    const std::string& LastError() const { return lastError; }
    // The state as the debugging screen words it.
    std::string StateText() const;

    void BeginLoad();
    void Loaded();
    // [Units: s of unscaled time] returns the pause before the next try.
    double Failed(double now, const std::string& reason);
    bool RetryDue(double now) const;
    void BeginShow() { state = State::Showing; }

private:
    State state = State::Idle;
    int failuresInRow = 0;
    double retryAt = 0;
    int loadAttempts = 0;
    std::string lastError;
};

} // namespace lantern
