#include "services/StaticClass.h"

#include "core/Engine.h"
#include "interface/UiRect.h"
#include "prefs/PreferenceStore.h"
#include "services/Services.h"
#include "system/SystemServices.h"

#include <algorithm>
#include <cctype>

namespace lantern {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Tablets are 4:3 to 16:10; the 16:9 phones (about 1.778) stay out.
constexpr float TABLET_ASPECT_MIN = 1.3333334f;
constexpr float TABLET_ASPECT_END = 1.775f;

} // namespace

std::string StaticClass::StoreLink(Engine& engine) {
    SystemServices* system = SystemOf(engine);
    return STORE_URL_PREFIX + (system != nullptr ? system->ApplicationId() : std::string());
}

bool StaticClass::IsWebLink(std::string_view link) {
    return (StartsWithIgnoringCase(link, "http://") || StartsWithIgnoringCase(link, "https://")) &&
           IsOpenableLink(link);
}

void StaticClass::OpenWebLink(Engine& engine, const std::string& link, std::string_view what) {
    if (!IsWebLink(link)) {
        engine.GetLog().Error(std::string(what) + ": not opened, only http and https links are");
        return;
    }
    if (SystemServices* system = SystemOf(engine); system != nullptr) {
        system->OpenLink(link);
    } else {
        engine.GetLog().Error(std::string(what) + ": no system services are installed to open links");
    }
}

void StaticClass::RateApp(Engine& engine) {
    OpenWebLink(engine, StoreLink(engine), "RateApp");
    Services::Preferences(engine).SetInt(RATE, 1);
}

void StaticClass::ShareApp(Engine& engine) {
    if (!IsAndroid(engine)) {
        return;
    }
    SystemOf(engine)->Share(StoreLink(engine), "text/plain", "");
}

void StaticClass::MoreGame(Engine& engine) {
    std::string link = MoreGameLink(engine);
    if (link.empty()) {
        RateApp(engine);
        return;
    }
    OpenWebLink(engine, link, "MoreGame");
}

std::string StaticClass::MoreGameLink(Engine& engine) {
    return Services::Preferences(engine).GetString(MORE_GAME, "");
}

void StaticClass::SetMoreGameLink(Engine& engine, const std::string& link) {
    Services::Preferences(engine).SetString(MORE_GAME, link);
}

bool StaticClass::IsAndroid(Engine& engine) {
    SystemServices* system = SystemOf(engine);
    return system != nullptr && system->Platform() == PlatformKind::Android;
}

bool StaticClass::IsIOS(Engine& engine) {
    SystemServices* system = SystemOf(engine);
    return system != nullptr && system->Platform() == PlatformKind::IOS;
}

bool StaticClass::IsIpad(Engine& engine) {
    Vec2 screen = CurrentScreenSize(engine);
    if (screen.y <= 0) {
        return false;
    }
    float aspect = screen.x / screen.y;
    return aspect >= TABLET_ASPECT_MIN && aspect < TABLET_ASPECT_END;
}

} // namespace lantern
