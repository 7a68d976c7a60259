#pragma once

#include "ads/AdKind.h"

#include <string>

namespace lantern {

// What the mediation's debugging screen tells of one kind of advert.
struct AdLoadStatus {
    AdKind kind = AdKind::Banner;
    // "not set up", "loading", "ready", "on screen" or "waiting 8 s to retry".
    std::string state;
    // The loads asked of the network so far, retries included.
    int loadAttempts = 0;
    // The reason the latest failed load gave; empty while none has failed. A later success
    // keeps it, so that a kind which failed once still shows why.
    std::string lastError;
};

} // namespace lantern
