#include "system/PlatformKind.h"

namespace lantern {

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::DesktopLinux:
        return "desktop-linux";
    case PlatformKind::Web:
        return "web";
    case PlatformKind::Android:
        return "android";
    case PlatformKind::IOS:
        return "ios";
    }
    return "unknown";
}

} // namespace lantern
