#pragma once

#include "match/GameManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    // Frames to run before quitting; none means until the game is closed.
    std::optional<int> frames;
    uint32_t seed = 1;
    // The preference store's file; empty means the default place in the user's data folder.
    std::string storePath;
    std::string contentDir;
    // Play the demo level instead of the game.
    bool demo = false;
    // Write the last frame drawn as a PNG file here; empty for none.
    std::string screenshotPath;
    // Run this many frames as fast as possible and print frame-time figures.
    std::optional<int> benchFrames;
    // Print the world's hash after a headless run, so that two runs can be compared.
    bool printHash = false;
    // Draw the content kit on one contact sheet, written as a PNG here; empty for none.
    std::string galleryPath;
    // Draw each map from the game camera's height on one sheet, written as a PNG here.
    std::string galleryMapsPath;
    // Keep playing while the window is behind others; minimising still stops the game.
    bool playUnfocused = false;
    // Draw the diagnostic lines (the vision cone's rays) in the game; the demo always does.
    bool debugLines = false;
    // Play headless matches in this role ("seek" or "hide") and print one JSON line each;
    // empty for the normal game.
    std::string matchRole;
    // [Limit: >= 1] matches to play, with the seeds seed, seed + 1, ... (with matchRole), or
    // the matches autoplay plays.
    int matches = 1;
    // The built-in player plays the whole game loop through the screens, printing one JSON
    // line per match when headless.
    bool autoplay = false;
    // The player's role in the matches played by --record, --simulate and --soak; none: a
    // recording runs plain frames, and simulations and soaks play both roles.
    std::optional<GameManager::GameType> role;
    // The level record (from 1) those matches play; none: every level for --simulate, the
    // first for the others.
    std::optional<int> level;
    // Record the headless run into this replay file; empty for none.
    std::string recordPath;
    // Play this replay file back headless instead of a run of its own; empty for none.
    std::string replayPath;
    // Play matches across worker processes and write one JSON line per match.
    bool simulate = false;
    // Play matches back to back in one process and check errors and resident memory.
    bool soak = false;
    // [Limit: >= 1] worker processes of a simulation.
    int jobs = 1;
    // Where a simulation writes its lines; empty: standard output.
    std::string outPath;
    // Set by a simulation for its workers: play the matches whose index modulo `jobs` is this.
    std::optional<int> simulateWorker;
    // Print how long the launch took until the home screen was drawn and took taps, then quit.
    bool startupTime = false;
    // Step the fixed frame and draw whatever the focus, as a screenshot run does, for a caller
    // that drives the window frame by frame (a test playing through the window's events).
    bool fixedFrames = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    // One line for the user when the command line is wrong; empty when it is fine.
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::string defaultContentDir);
std::string UsageText();

} // namespace lantern
