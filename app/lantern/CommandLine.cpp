#include "lantern/CommandLine.h"

#include <charconv>

namespace lantern {

namespace {

bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [stop, code] = std::from_chars(text.data(), end, out);
    return code == std::errc() && stop == end && out >= low && out <= high;
}

// The headless tools each replace the plain run, so at most one of them runs, and only headless.
std::string CheckHeadlessTools(const LaunchOptions& options) {
    const int tools = (options.recordPath.empty() ? 0 : 1) + (options.replayPath.empty() ? 0 : 1) +
                      (options.simulate ? 1 : 0) + (options.soak ? 1 : 0);
    if (tools > 1) {
        return "--record, --replay, --simulate and --soak each run on their own; choose one";
    }
    if (tools == 1 && !options.headless) {
        return "--record, --replay, --simulate and --soak need --headless";
    }
    if (options.simulateWorker && (!options.simulate || *options.simulateWorker >= options.jobs)) {
        return "--simulate-worker K is given by --simulate to its workers, with K below --jobs";
    }
    if (!options.outPath.empty() && !options.simulate) {
        return "--out needs --simulate";
    }
    if (!options.matchRole.empty() && (options.simulate || options.soak || !options.replayPath.empty())) {
        return "--match plays matches of its own; --simulate and --soak take --role, a replay its own role";
    }
    return "";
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
           "  --matches K       play K matches with the seeds S, S+1, ... (with --match or --soak;\n"
           "                    per level and role with --simulate), or K matches of --autoplay\n"
           "  --autoplay        the built-in player plays the game through its screens; with --headless it\n"
           "                    prints one JSON line per match\n"
           "  --role seek|hide  the player's role in --record, --simulate and --soak matches\n"
           "  --level L         the level record (from 1) those matches and --match play\n"
           "  --record FILE     record the headless run (a match with --role) into a replay file\n"
           "  --replay FILE     play a replay file back headless and compare it with its recording\n"
           "  --simulate        play --matches N per level and role over --jobs J processes,\n"
           "                    one JSON line per match, to --out FILE or standard output\n"
           "  --soak            play --matches N back to back in one process; checks for error\n"
           "                    lines and that resident memory stays flat\n"
           "  --jobs J          worker processes of --simulate (1 to 256)\n"
           "  --out FILE        where --simulate writes its lines; a run stopped part-way, even killed,\n"
           "                    leaves whole lines: those of the matches before the first unfinished one\n"
           "  --startup-time    print the time from launch to the home screen taking taps, then quit\n"
           "  --help            show this text\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::string defaultContentDir) {
    ParsedCommandLine parsed;
    parsed.options.contentDir = std::move(defaultContentDir);
    bool matchesGiven = false;
    bool jobsGiven = false;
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
        // The option's value as a whole number from `low` to `high`; else an error line that
        // says the option needs `what`.
        long long number = 0;
        auto whole = [&](long long low, long long high, const std::string& what) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, low, high, number)) {
                parsed.error = option + " needs " + what + ", not '" + text + "'";
                return false;
            }
            return true;
        };
        if (option == "--headless") {
            parsed.options.headless = true;
        } else if (option == "--help" || option == "-h") {
            parsed.options.help = true;
        } else if (option == "--frames") {
            if (!whole(0, 1'000'000'000, "a whole number of frames")) {
                return parsed;
            }
            parsed.options.frames = static_cast<int>(number);
        } else if (option == "--seed") {
            if (!whole(0, 4294967295LL, "a whole number from 0 to 4294967295")) {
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
            if (!whole(1, 1'000'000, "a whole number of matches from 1 to 1000000")) {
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
            if (!whole(1, 1'000'000, "a whole number of frames from 1")) {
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
        } else if (option == "--role") {
            std::string text;
            if (!value(text)) {
                return parsed;
            }
            if (text != "seek" && text != "hide") {
                parsed.error = "--role needs seek or hide, not '" + text + "'";
                return parsed;
            }
            parsed.options.role = text == "seek" ? GameManager::GameType::Seek : GameManager::GameType::Hide;
        } else if (option == "--level") {
            if (!whole(1, 100'000'000, "a whole number from 1 to 100000000")) {
                return parsed;
            }
            parsed.options.level = static_cast<int>(number);
        } else if (option == "--jobs") {
            if (!whole(1, 256, "a whole number from 1 to 256")) {
                return parsed;
            }
            parsed.options.jobs = static_cast<int>(number);
            jobsGiven = true;
        } else if (option == "--simulate-worker") {
            if (!whole(0, 256, "a whole number from 0 to 256")) {
                return parsed;
            }
            parsed.options.simulateWorker = static_cast<int>(number);
        } else if (option == "--record") {
            if (!value(parsed.options.recordPath)) {
                return parsed;
            }
        } else if (option == "--replay") {
            if (!value(parsed.options.replayPath)) {
                return parsed;
            }
        } else if (option == "--out") {
            if (!value(parsed.options.outPath)) {
                return parsed;
            }
        } else if (option == "--simulate") {
            parsed.options.simulate = true;
        } else if (option == "--soak") {
            parsed.options.soak = true;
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
    } else if (matchesGiven && parsed.options.matchRole.empty() && !parsed.options.autoplay &&
               !parsed.options.simulate && !parsed.options.soak) {
        parsed.error = "--matches needs --match seek or --match hide, --autoplay, --simulate or --soak";
    } else if (jobsGiven && !parsed.options.simulate) {
        // Only a simulation spreads its matches over processes; every other run is one process.
        parsed.error = "--jobs needs --simulate: only a simulation plays in several processes";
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
    } else {
        parsed.error = CheckHeadlessTools(parsed.options);
    }
    return parsed;
}

} // namespace lantern
