#include "lantern/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace lantern {

namespace {

// The options given on this command line, by name.
using Given = std::vector<std::string>;

bool IsGiven(const Given& given, const std::string& name) {
    return std::find(given.begin(), given.end(), name) != given.end();
}

// Accepts text only when all of it is a number from low to high. std::from_chars takes no leading
// space or plus sign, and reports empty text and overflow as errors. out may be changed even when
// the result is false, so callers use it only on success.
bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [stop, code] = std::from_chars(text.data(), end, out);
    // For '12x' the parse succeeds but stops at the x, so stop == end rejects it.
    return code == std::errc() && stop == end && out >= low && out <= high;
}

// One option: its names, its lines in `lantern --help` (none for one that only the program
// itself passes), and how it is read. `read` stores the option's value (the next argument, for
// an option that takes one) and returns an error line for a value it does not take, else "".
struct OptionEntry {
    std::vector<std::string> names;
    const char* help;
    bool takesValue = false;
    std::function<std::string(LaunchOptions& options, const std::string& name, const std::string& value)>
        read;
};

OptionEntry Flag(std::vector<std::string> names, const char* help, bool LaunchOptions::*field) {
    return {std::move(names), help, false,
            [field](LaunchOptions& options, const std::string&, const std::string&) {
                options.*field = true;
                return std::string();
            }};
}

OptionEntry Text(std::string name, const char* help, std::string LaunchOptions::*field) {
    return {{std::move(name)},
            help,
            true,
            [field](LaunchOptions& options, const std::string&, const std::string& value) {
                options.*field = value;
                return std::string();
            }};
}

// A whole number from `low` to `high`; any other value is refused as not being `what`.
OptionEntry Whole(std::string name, const char* help, long long low, long long high, std::string what,
                  std::function<void(LaunchOptions&, long long)> store) {
    return {
        {std::move(name)},
        help,
        true,
        [low, high, what, store](LaunchOptions& options, const std::string& name, const std::string& value) {
            long long number = 0;
            if (!ParseNumber(value, low, high, number)) {
                return name + " needs " + what + ", not '" + value + "'";
            }
            store(options, number);
            return std::string();
        }};
}

// Every option, in the order `lantern --help` lists them.
const std::vector<OptionEntry>& Options() {
    static const std::vector<OptionEntry> options = {
        Flag({"--headless"}, "  --headless        play without a window or sound\n",
             &LaunchOptions::headless),
        Whole("--frames", "  --frames N        run N frames, then quit\n", 0, 1'000'000'000,
              "a whole number of frames",
              [](LaunchOptions& o, long long n) { o.frames = static_cast<int>(n); }),
        Whole("--seed", "  --seed S          seed of the game's random numbers (0 to 4294967295)\n", 0,
              4294967295LL, "a whole number from 0 to 4294967295",
              [](LaunchOptions& o, long long n) { o.seed = static_cast<uint32_t>(n); }),
        {{"--store"},
         "  --store PATH      the preference store file (default: $XDG_DATA_HOME/lantern/prefs.db)\n",
         true,
         [](LaunchOptions& o, const std::string&, const std::string& value) {
             o.storePath = value;
             // An empty path would quietly mean the default store, so a test meant to stay
             // off the player's progress would write to it.
             return value.empty() ? std::string("--store needs a file path, not an empty one")
                                  : std::string();
         }},
        Text("--content", "  --content DIR     the content folder\n", &LaunchOptions::contentDir),
        Flag({"--demo"}, "  --demo            play the demo level\n", &LaunchOptions::demo),
        Text("--screenshot", "  --screenshot FILE write the last frame drawn as a PNG (with --frames N)\n",
             &LaunchOptions::screenshotPath),
        Whole("--bench-frames",
              "  --bench-frames N  run N frames as fast as possible and print frame-time figures\n", 1,
              1'000'000, "a whole number of frames from 1",
              [](LaunchOptions& o, long long n) { o.benchFrames = static_cast<int>(n); }),
        Flag({"--hash"},
             "  --hash            print the world's hash after a --headless run (replays, determinism)\n",
             &LaunchOptions::printHash),
        Text("--gallery",
             "  --gallery FILE    draw every body, animation state, skin, prop and map on one PNG sheet\n",
             &LaunchOptions::galleryPath),
        Text("--gallery-maps",
             "  --gallery-maps FILE  draw each map from the game camera's height on one PNG sheet\n",
             &LaunchOptions::galleryMapsPath),
        Flag({"--play-unfocused"}, "  --play-unfocused  keep playing while the window has lost the focus\n",
             &LaunchOptions::playUnfocused),
        Flag({"--debug-lines"}, "  --debug-lines     draw the diagnostic lines (the vision cone's rays)\n",
             &LaunchOptions::debugLines),
        {{"--match"},
         "  --match ROLE      play a match as seek or hide on the first level at once; with --headless, "
         "print it "
         "as JSON\n",
         true,
         [](LaunchOptions& o, const std::string&, const std::string& value) {
             o.matchRole = value;
             return value == "seek" || value == "hide"
                        ? std::string()
                        : "--match needs the role seek or hide, not '" + value + "'";
         }},
        Whole("--matches",
              "  --matches K       play K matches with the seeds S, S+1, ... (with --match or --soak;\n"
              "                    per level and role with --simulate), or K matches of --autoplay\n",
              1, 1'000'000, "a whole number of matches from 1 to 1000000",
              [](LaunchOptions& o, long long n) { o.matches = static_cast<int>(n); }),
        Flag(
            {"--autoplay"},
            "  --autoplay        the built-in player plays the game through its screens; with --headless it\n"
            "                    prints one JSON line per match\n",
            &LaunchOptions::autoplay),
        {{"--role"},
         "  --role seek|hide  the player's role in --record, --simulate and --soak matches\n",
         true,
         [](LaunchOptions& o, const std::string&, const std::string& value) {
             if (value != "seek" && value != "hide") {
                 return "--role needs seek or hide, not '" + value + "'";
             }
             o.role = value == "seek" ? GameManager::GameType::Seek : GameManager::GameType::Hide;
             return std::string();
         }},
        Whole("--level", "  --level L         the level record (from 1) those matches and --match play\n", 1,
              100'000'000, "a whole number from 1 to 100000000",
              [](LaunchOptions& o, long long n) { o.level = static_cast<int>(n); }),
        Text("--record",
             "  --record FILE     record the headless run (a match with --role) into a replay file\n",
             &LaunchOptions::recordPath),
        Text("--replay",
             "  --replay FILE     play a replay file back headless and compare it with its recording\n",
             &LaunchOptions::replayPath),
        Flag({"--simulate"},
             "  --simulate        play --matches N per level and role over --jobs J processes,\n"
             "                    one JSON line per match, to --out FILE or standard output\n",
             &LaunchOptions::simulate),
        Flag({"--soak"},
             "  --soak            play --matches N back to back in one process; checks for error\n"
             "                    lines and that resident memory stays flat\n",
             &LaunchOptions::soak),
        Whole("--jobs", "  --jobs J          worker processes of --simulate (1 to 256)\n", 1, 256,
              "a whole number from 1 to 256",
              [](LaunchOptions& o, long long n) { o.jobs = static_cast<int>(n); }),
        Text("--out",
             "  --out FILE        where --simulate writes its lines; a run stopped part-way, even killed,\n"
             "                    leaves whole lines: those of the matches before the first unfinished one\n",
             &LaunchOptions::outPath),
        Whole("--simulate-worker", "", 0, 256, "a whole number from 0 to 256",
              [](LaunchOptions& o, long long n) { o.simulateWorker = static_cast<int>(n); }),
        Flag({"--startup-time"},
             "  --startup-time    print the time from launch to the home screen taking taps, then quit\n",
             &LaunchOptions::startupTime),
        Flag({"--help", "-h"}, "  --help            show this text\n", &LaunchOptions::help),
    };
    return options;
}

const OptionEntry* FindOption(const std::string& name) {
    for (const OptionEntry& option : Options()) {
        if (std::find(option.names.begin(), option.names.end(), name) != option.names.end()) {
            return &option;
        }
    }
    return nullptr;
}

bool Draws(const LaunchOptions& o) {
    return !o.screenshotPath.empty() || o.benchFrames || !o.galleryPath.empty() || !o.galleryMapsPath.empty();
}

// The headless tools each replace the plain run, so at most one of them runs, and only headless.
int HeadlessTools(const LaunchOptions& o) {
    return (o.recordPath.empty() ? 0 : 1) + (o.replayPath.empty() ? 0 : 1) + (o.simulate ? 1 : 0) +
           (o.soak ? 1 : 0);
}

// A combination of options the program refuses, with the one line that says why.
struct Refusal {
    bool (*applies)(const LaunchOptions& o, const Given& given);
    const char* line;
};

// Checked in this order; the first that applies is the line the user sees.
const Refusal REFUSALS[] = {
    {[](const LaunchOptions& o, const Given&) { return o.headless && Draws(o); },
     "--screenshot, --bench-frames and --gallery draw frames, so they cannot run --headless"},
    {[](const LaunchOptions& o, const Given&) { return o.autoplay && (!o.matchRole.empty() || o.demo); },
     "--autoplay plays the game itself; it cannot run with --match or --demo"},
    {[](const LaunchOptions& o, const Given& given) {
         return IsGiven(given, "--matches") && o.matchRole.empty() && !o.autoplay && !o.simulate && !o.soak;
     },
     "--matches needs --match seek or --match hide, --autoplay, --simulate or --soak"},
    // Only a simulation spreads its matches over processes; every other run is one process.
    {[](const LaunchOptions& o, const Given& given) { return IsGiven(given, "--jobs") && !o.simulate; },
     "--jobs needs --simulate: only a simulation plays in several processes"},
    {[](const LaunchOptions& o, const Given& given) {
         return IsGiven(given, "--matches") && !o.headless && !o.autoplay;
     },
     "--matches needs --headless: a window shows one match"},
    {[](const LaunchOptions& o, const Given&) { return !o.matchRole.empty() && (o.demo || o.printHash); },
     "--match plays the first level; it cannot run with --demo or --hash"},
    {[](const LaunchOptions& o, const Given&) {
         return o.startupTime && (o.headless || Draws(o) || o.demo || o.autoplay || !o.matchRole.empty());
     },
     "--startup-time times the game's own launch in a window; it runs alone"},
    // A window's frames last as long as they take, so its world hash says nothing.
    {[](const LaunchOptions& o, const Given&) { return o.printHash && !o.headless; },
     "--hash needs --headless, whose frames all have the same length"},
    {[](const LaunchOptions& o, const Given&) { return HeadlessTools(o) > 1; },
     "--record, --replay, --simulate and --soak each run on their own; choose one"},
    {[](const LaunchOptions& o, const Given&) { return HeadlessTools(o) == 1 && !o.headless; },
     "--record, --replay, --simulate and --soak need --headless"},
    {[](const LaunchOptions& o, const Given&) {
         return o.simulateWorker && (!o.simulate || *o.simulateWorker >= o.jobs);
     },
     "--simulate-worker K is given by --simulate to its workers, with K below --jobs"},
    {[](const LaunchOptions& o, const Given&) { return !o.outPath.empty() && !o.simulate; },
     "--out needs --simulate"},
    {[](const LaunchOptions& o, const Given&) {
         return !o.matchRole.empty() && (o.simulate || o.soak || !o.replayPath.empty());
     },
     "--match plays matches of its own; --simulate and --soak take --role, a replay its own role"},
};

} // namespace

std::string UsageText() {
    std::string text = "usage: lantern [options]\n";
    for (const OptionEntry& option : Options()) {
        text += option.help;
    }
    return text;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::string defaultContentDir) {
    ParsedCommandLine parsed;
    parsed.options.contentDir = std::move(defaultContentDir);
    Given given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const OptionEntry* option = FindOption(name);
        if (option == nullptr) {
            parsed.error = "unknown option '" + name + "' (see lantern --help)";
            return parsed;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = "option " + name + " needs a value";
                return parsed;
            }
            value = arguments[++i];
        }
        parsed.error = option->read(parsed.options, name, value);
        if (!parsed.error.empty()) {
            return parsed;
        }
        given.push_back(option->names.front());
    }
    for (const Refusal& refusal : REFUSALS) {
        if (refusal.applies(parsed.options, given)) {
            parsed.error = refusal.line;
            break;
        }
    }
    return parsed;
}

} // namespace lantern
