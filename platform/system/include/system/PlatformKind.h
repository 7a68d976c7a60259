#pragma once

namespace lantern {

// What the game runs on. Desktop Linux today; the phone builds add their own.
enum class PlatformKind { DesktopLinux, Android, IOS };

// The kind this program was built for.
constexpr PlatformKind BuildPlatformKind() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
    return PlatformKind::IOS;
#else
    return PlatformKind::DesktopLinux;
#endif
}

// "desktop-linux", "android" or "ios".
const char* PlatformKindName(PlatformKind kind);

} // namespace lantern
