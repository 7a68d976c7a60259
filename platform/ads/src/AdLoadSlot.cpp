#include "AdLoadSlot.h"

#include "core/Time.h"

#include <algorithm>
#include <cmath>

namespace lantern {

// Counts below 1 are taken as 1: one failure gives 2 s, three give 8 s, six or more give 64 s.
double AdLoadSlot::RetryDelaySeconds(int failuresInRow) {
    return std::ldexp(1.0, std::clamp(failuresInRow, 1, MAX_BACKOFF_EXPONENT));
}

std::string AdLoadSlot::StateText() const {
    switch (state) {
    case State::Idle:
        return "not set up";
    case State::Loading:
        return "loading";
    case State::Ready:
        return "ready";
    case State::Showing:
        return "on screen";
    case State::WaitingToRetry:
        return "waiting " + std::to_string(static_cast<int>(RetryDelaySeconds(failuresInRow))) +
               " s to retry";
    }
    return "";
}

void AdLoadSlot::BeginLoad() {
    state = State::Loading;
    loadAttempts += 1;
}

void AdLoadSlot::Loaded() {
    state = State::Ready;
    failuresInRow = 0;
}

double AdLoadSlot::Failed(double now, const std::string& reason) {
    failuresInRow += 1;
    lastError = reason;
    double delay = RetryDelaySeconds(failuresInRow);
    retryAt = now + delay;
    state = State::WaitingToRetry;
    return delay;
}

bool AdLoadSlot::RetryDue(double now) const {
    return state == State::WaitingToRetry && now + Time::TOLERANCE >= retryAt;
}

} // namespace lantern
