#pragma once

namespace lantern {

// The three formats of advert. The mediation keeps one of each loaded.
enum class AdKind { Banner, Interstitial, Rewarded };

constexpr int AD_KIND_COUNT = 3;

// "banner", "interstitial" or "rewarded", for log lines and settings.
const char* AdKindName(AdKind kind);

} // namespace lantern
