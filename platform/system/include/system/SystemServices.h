#pragma once

#include "core/EngineSystem.h"
#include "system/LinkOpener.h"
#include "system/PlatformKind.h"
#include "system/ShareSheet.h"

#include <memory>
#include <string>
#include <string_view>

namespace lantern {

class Engine;

struct SystemDef {
    // The installed application's identifier, as the stores know it.
    std::string applicationId = "com.lantern.hideandseek";
    PlatformKind platform = BuildPlatformKind();
    // nullptr: the system's opener program.
    std::unique_ptr<LinkOpener> linkOpener;
    // nullptr: no share sheet, as on a desktop.
    std::unique_ptr<ShareSheet> shareSheet;
};

// Whether a link may be handed to the system: an http, https or market link with something
// after its "//", no control characters, and never starting with '-' (so that it cannot be
// taken for an option of the opener).
bool IsOpenableLink(std::string_view link);

// The game's few calls into the system: the platform kind, the application's identifier,
// opening a link and sharing text. Main thread only.
class SystemServices : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Services; }
    SystemServices(Engine& engine, SystemDef def);

    PlatformKind Platform() const { return platform; }
    const std::string& ApplicationId() const { return applicationId; }

    // Hands the link to the system. Links that fail IsOpenableLink are refused with an
    // error line; true only when the link was handed over.
    bool OpenLink(const std::string& link);

    bool CanShare() const { return shareSheet != nullptr; }
    // Shows the share sheet; without one, an information line and false.
    bool Share(const std::string& text, const std::string& contentType, const std::string& chooserTitle);

    void OnFrameEnd(Engine& engine) override { linkOpener->Update(); }

private:
    Engine& engine;
    std::string applicationId;
    PlatformKind platform;
    std::unique_ptr<LinkOpener> linkOpener;
    std::unique_ptr<ShareSheet> shareSheet;
};

// Adds the system services; a second call returns the first ones.
SystemServices* InstallSystem(Engine& engine, SystemDef def = {});
// nullptr when not installed.
SystemServices* SystemOf(Engine& engine);

} // namespace lantern
