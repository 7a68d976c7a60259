#pragma once

#include "ui/framework/BaseUIMenu.h"

#include <cstdint>

namespace lantern {

// What the win and lose screens share: crediting coins to the saved total and going on to the
// next match.
class ResultScreen : public BaseUIMenu {
protected:
    // Adds `coins` to the saved coin total, which stores it and tells the coin counters.
    void Credit(int32_t coins);
    // A stored count plus `more`, stopped at either end of the 32-bit range: a balance or a
    // match count that wrapped would come back as a nonsense value on every later start.
    static int32_t AddWithoutWrapping(int32_t count, int32_t more);
    // Hides this screen, opens the loading screen (which loads the current level's scene and
    // then the home screen) and closes the in-match screen.
    void ReloadGame();
};

} // namespace lantern
