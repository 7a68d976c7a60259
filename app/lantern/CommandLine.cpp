#include "lantern/CommandLine.h"

#include <charconv>

namespace lantern {

namespace {

bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [stop, code] = std::from_chars(text.data(), end, out);
    return code == std::errc() && stop == end && out >= low && out <= high;
}

} // namespace

std::string UsageText() {
    return "usage: lantern [options]\n"
           "  --headless        play without a window or sound\n"
           "  --frames N        run N frames, then quit\n"
           "  --seed S          seed of the game's random numbers (0 to 4294967295)\n"
           "  --store PATH      the preference store file (default: $XDG_DATA_HOME/lantern/prefs.db)\n"
           "  --content DIR     the content folder\n"
           "  --demo            play the demo level\n"
           "  --screenshot FILE write the last frame drawn as a PNG (with --frames N)\n"
           "  --bench-frames N  run N frames as fast as possible and print frame-time figures\n"
           "  --hash            print the world's hash after a --headless run (replays, determinism)\n"
           "  --gallery FILE    draw every body, animation state, skin, prop and map on one PNG sheet\n"
           "  --gallery-maps FILE  draw each map from the game camera's height on one PNG sheet\n"
           "  --play-unfocused  keep playing while the window has lost the focus\n"
           "  --debug-lines     draw the diagnostic lines (the vision cone's rays)\n"
           "  --match ROLE      play a match as seek or hide on the first level at once; with --headless, "
           "print it as JSON\n"
           "  --matches K       play K matches with the seeds S, S+1, ... (with --match), or K matches of\n"
           "                    --autoplay\n"
           "  --autoplay        the built-in player plays the game through its screens; with --headless it\n"
           "                    prints one JSON line per match\n"
           "  --startup-time    print the time from launch to the home screen taking taps, then quit\n"
           "  --help            show this text\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::string defaultContentDir) {
    ParsedCommandLine parsed;
    parsed.options.contentDir = std::move(defaultContentDir);
    bool matchesGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                parsed.error = "option " + option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        long long number = 0;
        if (option == "--headless") {
            parsed.options.headless = true;
        } else if (option == "--help" || option == "-h") {
            parsed.options.help = true;
        } else if (option == "--frames") {
            if (!value(text)) {
                return parsed;
            }
            if (!ParseNumber(text, 0, 1'000'000'000, number)) {
                parsed.error = "--frames needs a whole number of frames, not '" + text + "'";
                return parsed;
            }
            parsed.options.frames = static_cast<int>(number);
        } else if (option == "--seed") {
            if (!value(text)) {
                return parsed;
            }
            if (!ParseNumber(text, 0, 4294967295LL, number)) {
                parsed.error = "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
                return parsed;
            }
            parsed.options.seed = static_cast<uint32_t>(number);
        } else if (option == "--hash") {
            parsed.options.printHash = true;
        } else if (option == "--play-unfocused") {
            parsed.options.playUnfocused = true;
        } else if (option == "--debug-lines") {
            parsed.options.debugLines = true;
        } else if (option == "--match") {
            if (!value(parsed.options.matchRole)) {
                return parsed;
            }
            if (parsed.options.matchRole != "seek" && parsed.options.matchRole != "hide") {
                parsed.error = "--match needs the role seek or hide, not '" + parsed.options.matchRole + "'";
                return parsed;
            }
        } else if (option == "--matches") {
            if (!value(text)) {
                return parsed;
            }
            if (!ParseNumber(text, 1, 1'000'000, number)) {
                parsed.error =
                    "--matches needs a whole number of matches from 1 to 1000000, not '" + text + "'";
                return parsed;
            }
            parsed.options.matches = static_cast<int>(number);
            matchesGiven = true;
        } else if (option == "--startup-time") {
            parsed.options.startupTime = true;
        } else if (option == "--autoplay") {
            parsed.options.autoplay = true;
        } else if (option == "--demo") {
            parsed.options.demo = true;
        } else if (option == "--screenshot") {
            if (!value(parsed.options.screenshotPath)) {
                return parsed;
            }
        } else if (option == "--bench-frames") {
            if (!value(text)) {
                return parsed;
            }
            if (!ParseNumber(text, 1, 1'000'000, number)) {
                parsed.error = "--bench-frames needs a whole number of frames from 1, not '" + text + "'";
                return parsed;
            }
            parsed.options.benchFrames = static_cast<int>(number);
        } else if (option == "--gallery") {
            if (!value(parsed.options.galleryPath)) {
                return parsed;
            }
        } else if (option == "--gallery-maps") {
            if (!value(parsed.options.galleryMapsPath)) {
                return parsed;
            }
        } else if (option == "--store") {
            if (!value(parsed.options.storePath)) {
                return parsed;
            }
            // An empty path would quietly mean the default store, so a test meant to stay
            // off the player's progress would write to it.
            if (parsed.options.storePath.empty()) {
                parsed.error = "--store needs a file path, not an empty one";
                return parsed;
            }
        } else if (option == "--content") {
            if (!value(parsed.options.contentDir)) {
                return parsed;
            }
        } else {
            parsed.error = "unknown option '" + option + "' (see lantern --help)";
            return parsed;
        }
    }
    const bool draws = !parsed.options.screenshotPath.empty() || parsed.options.benchFrames ||
                       !parsed.options.galleryPath.empty() || !parsed.options.galleryMapsPath.empty();
    if (parsed.options.headless && draws) {
        parsed.error =
            "--screenshot, --bench-frames and --gallery draw frames, so they cannot run --headless";
    } else if (parsed.options.autoplay && (!parsed.options.matchRole.empty() || parsed.options.demo)) {
        parsed.error = "--autoplay plays the game itself; it cannot run with --match or --demo";
    } else if (matchesGiven && parsed.options.matchRole.empty() && !parsed.options.autoplay) {
        parsed.error = "--matches needs --match seek, --match hide or --autoplay";
    } else if (matchesGiven && !parsed.options.headless && !parsed.options.autoplay) {
        parsed.error = "--matches needs --headless: a window shows one match";
    } else if (!parsed.options.matchRole.empty() && (parsed.options.demo || parsed.options.printHash)) {
        parsed.error = "--match plays the first level; it cannot run with --demo or --hash";
    } else if (parsed.options.startupTime && (parsed.options.headless || draws || parsed.options.demo ||
                                              parsed.options.autoplay || !parsed.options.matchRole.empty())) {
        parsed.error = "--startup-time times the game's own launch in a window; it runs alone";
    } else if (parsed.options.printHash && !parsed.options.headless) {
        // A window's frames last as long as they take, so its world hash says nothing.
        parsed.error = "--hash needs --headless, whose frames all have the same length";
    }
    return parsed;
}

} // namespace lantern
