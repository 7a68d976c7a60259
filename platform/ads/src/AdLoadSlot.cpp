/*
 * Keeps the load state of one kind of advert; failures push the retry time out, and a success sets
 * their count back to zero.
 */
#include "AdLoadSlot.h"

#include "core/Time.h"

#include <algorithm>
#include <cmath>

namespace lantern {

// Counts below 1 are taken as 1: one failure gives 2 s, three give 8 s, six or more give 64 s.
double AdLoadSlot::RetryDelaySeconds(int failuresInRow) {
    return std::ldexp(1.0, std::clamp(failuresInRow, 1, MAX_BACKOFF_EXPONENT));
}

void AdLoadSlot::Loaded() {
    state = State::Ready;
    failuresInRow = 0;
}

double AdLoadSlot::Failed(double now) {
    failuresInRow += 1;
    double delay = RetryDelaySeconds(failuresInRow);
    retryAt = now + delay;
    state = State::WaitingToRetry;
    return delay;
}

bool AdLoadSlot::RetryDue(double now) const {
    return state == State::WaitingToRetry && now + Time::TOLERANCE >= retryAt;
}

} // namespace lantern
