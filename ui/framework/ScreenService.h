#pragma once

#include "services/Services.h"
#include "ui/framework/BaseUIMenu.h"

#include <optional>
#include <string>

namespace lantern {

// Whoever answers the game's screen requests: the screen manager, or a stand-in put in its place
// for a while (a match started without its menus answers the home screen and the boost offer
// itself; a test records what was asked). Game code asks ScreenService::Ins, so a rule that
// opens a screen never needs to know which of them is listening.
class ScreenService {
public:
    // Puts the screen in front of its layer; every caller in the game passes it.
    static constexpr int IN_FRONT = 99;
    static constexpr ServiceRef<ScreenService> Ins{};

    virtual ~ScreenService() = default;

    // Shows the screen `name` and calls its Init with `initParams`. Returns the screen, or
    // nullptr when none was made (a name without a template, or a stand-in that shows nothing).
    virtual BaseUIMenu* OpenUI(const std::string& name, const std::optional<UIParams>& initParams,
                               int overrideChildIndex) = 0;
    // Closes the first open screen with this name.
    virtual void CloseUI(const std::string& name) = 0;
};

} // namespace lantern
