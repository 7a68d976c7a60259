#pragma once

#include "core/Component.h"
#include "services/Services.h"
#include "ui/framework/ScreenService.h"

#include <optional>
#include <string>

namespace lantern {

// Answers the screen requests of a match started at once, without its menus (headless, a test,
// a window's match): the home screen is skipped, the boost offer is declined at once (the
// in-match screen opens, then the start action runs) and every other request goes on to the
// screen manager when there is one. It sits on the match controller's object and answers only
// while that level lives, so the next level's controller opens its screens as the game does.
class MatchScreens : public Component, public ScreenService {
public:
    BaseUIMenu* OpenUI(const std::string& name, const std::optional<UIParams>& initParams,
                       int overrideChildIndex) override;
    void CloseUI(const std::string& name) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Where the in-match screen would open: the screen itself when a screen manager runs (a
    // match in a window), else a bare clock, the one part of that screen a match needs.
    void OpenInMatchScreen();

    std::optional<ServiceStandIn<ScreenService>> standIn;
};

} // namespace lantern
