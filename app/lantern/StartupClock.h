#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace lantern {

// Times a launch of the game from the moment it was started to the first frame at which the
// home screen is on screen and takes a tap (shown, in front of the loading screen and done
// sliding in), with two marks on the way that say where the time went: the first frame drawn,
// and the first frame with the home screen open (the level's scene has loaded).
class StartupClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupClock(Clock::time_point launched) : launched(launched) {}

    // Call after every frame has been drawn and shown, with the frame's number from 0.
    void AfterFrame(int frame);
    bool HomeTakesTaps() const { return homeTakesTaps.has_value(); }
    // The three marks, for one line of output; call once HomeTakesTaps holds.
    std::string Report() const;

    // True when the home screen is shown, nothing the player must wait for covers it, and its
    // buttons answer a tap.
    static bool HomeAcceptsTaps();

private:
    struct Mark {
        double ms = 0;
        int frame = 0;
    };

    Mark Now(int frame) const;

    Clock::time_point launched;
    std::optional<Mark> firstFrame;
    std::optional<Mark> homeOpened;
    std::optional<Mark> homeTakesTaps;
};

} // namespace lantern
