#include "system/SystemServices.h"

#include "DefaultLinkOpener.h"
#include "core/Engine.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace lantern {

namespace {

constexpr std::array<std::string_view, 3> OPENABLE_SCHEMES = {"http://", "https://", "market://"};

// The length test comes first because std::equal reads as many characters of the text as the
// prefix has.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would be
// negative there and count as control characters.
bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// The link as it may appear in a log line: control characters would let a link forge lines.
std::string Printable(std::string_view link) {
    std::string shown(link);
    std::replace_if(shown.begin(), shown.end(), IsControl, '?');
    return shown;
}

} // namespace

bool IsOpenableLink(std::string_view link) {
    if (link.empty() || link.front() == '-' || std::any_of(link.begin(), link.end(), IsControl)) {
        return false;
    }
    return std::any_of(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), [link](std::string_view scheme) {
        return StartsWithIgnoringCase(link, scheme) && link.size() > scheme.size();
    });
}

SystemServices::SystemServices(Engine& engine, SystemDef def)
    : engine(engine), applicationId(std::move(def.applicationId)), platform(def.platform),
      linkOpener(std::move(def.linkOpener)), shareSheet(std::move(def.shareSheet)) {
    if (linkOpener == nullptr) {
        linkOpener = DefaultLinkOpener();
    }
}

bool SystemServices::OpenLink(const std::string& link) {
    if (!IsOpenableLink(link)) {
        engine.GetLog().Error("OpenLink: refused '" + Printable(link) +
                              "': only http, https and market links are opened");
        return false;
    }
    std::string error;
    if (!linkOpener->Open(link, error)) {
        engine.GetLog().Error("OpenLink: " + error);
        return false;
    }
    return true;
}

bool SystemServices::Share(const std::string& text, const std::string& contentType,
                           const std::string& chooserTitle) {
    if (shareSheet == nullptr) {
        engine.GetLog().Info(std::string("Share: ") + PlatformKindName(platform) +
                             " has no share sheet; nothing was shared");
        return false;
    }
    return shareSheet->Share(ShareRequest{text, contentType, chooserTitle});
}

// When the services already exist, the new def is discarded along with any opener or share sheet
// it owns.
SystemServices* InstallSystem(Engine& engine, SystemDef def) {
    if (SystemServices* existing = SystemOf(engine); existing != nullptr) {
        return existing;
    }
    return engine.AddSystem(std::make_unique<SystemServices>(engine, std::move(def)));
}

SystemServices* SystemOf(Engine& engine) {
    return engine.GetSystem<SystemServices>();
}

} // namespace lantern
