#pragma once

namespace lantern {

// What the game runs on: a desktop window, a browser page (a phone's, most often) or a phone
// build of its own.
enum class PlatformKind { DesktopLinux, Web, Android, IOS };

// The kind this program was built for.
constexpr PlatformKind BuildPlatformKind() {
#if defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#elif defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
    return PlatformKind::IOS;
#else
    return PlatformKind::DesktopLinux;
#endif
}

// "desktop-linux", "web", "android" or "ios".
const char* PlatformKindName(PlatformKind kind);

} // namespace lantern
