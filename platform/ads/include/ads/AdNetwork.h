#pragma once

#include "ads/AdKind.h"

#include <functional>
#include <string>

namespace lantern {

struct AdLoadResult {
    bool loaded = false;
    // Why the load failed ("no fill", "network error"); empty after a success.
    std::string reason;
};

// Told once when a load ends. It may be called from any thread, but never inside the Load
// call that started the load; the mediation acts on it in its next frame on the main thread.
using AdLoadDone = std::function<void(AdLoadResult)>;

// Where adverts come from. It loads one advert of a kind at a time; the mediation asks for
// the next one only after the last load of that kind has ended.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void Load(AdKind kind, AdLoadDone done) = 0;
    // [Units: s of unscaled time, Limit: >= 0] once per frame on the main thread, for
    // networks that run on the game's clock.
    virtual void Update(float unscaledSeconds) {}
};

} // namespace lantern
