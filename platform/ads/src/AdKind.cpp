#include "ads/AdKind.h"

namespace lantern {

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    }
    return "unknown";
}

} // namespace lantern
