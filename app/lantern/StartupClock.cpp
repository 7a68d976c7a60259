#include "lantern/StartupClock.h"

#include "core/WorldObject.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/HomeController.h"

#include <cstdio>

namespace lantern {

namespace {

const BaseUIMenu* ShownScreen(const std::string& name) {
    CanvasManager* screens = CanvasManager::Ins.Get();
    return screens != nullptr ? screens->ShownUI(name) : nullptr;
}

} // namespace

bool StartupClock::HomeAcceptsTaps() {
    const auto* home = dynamic_cast<const HomeController*>(ShownScreen(UiConfig::Home));
    return home != nullptr && !home->IsAnimRuning() && ShownScreen(UiConfig::Loading) == nullptr;
}

StartupClock::Mark StartupClock::Now(int frame) const {
    return {std::chrono::duration<double, std::milli>(Clock::now() - launched).count(), frame};
}

void StartupClock::AfterFrame(int frame) {
    if (!firstFrame) {
        firstFrame = Now(frame);
    }
    if (!homeOpened && ShownScreen(UiConfig::Home) != nullptr) {
        homeOpened = Now(frame);
    }
    if (!homeTakesTaps && HomeAcceptsTaps()) {
        homeTakesTaps = Now(frame);
    }
}

std::string StartupClock::Report() const {
    auto text = [](const std::optional<Mark>& mark) {
        char line[64];
        std::snprintf(line, sizeof line, "%.1f ms (frame %d)", mark ? mark->ms : 0.0, mark ? mark->frame : 0);
        return std::string(line);
    };
    return "startup: home takes taps " + text(homeTakesTaps) + "; first frame shown " + text(firstFrame) +
           ", home opened " + text(homeOpened);
}

} // namespace lantern
