#pragma once

#include <vector>

namespace lantern {

class GameApp;
struct LaunchOptions;

// One of the program's modes (play, a match, autoplay, a simulation, ...): when the command line
// asks for it, and how it runs. Each mode lives in a file of its own; Commands() is the table of
// them, tried in order, and the first one asked for runs. The plain game comes last and is asked
// for by every command line, so a command line always runs exactly one mode.
struct Command {
    const char* name;
    bool (*isAskedFor)(const LaunchOptions& options);
    // Runs the mode; the process's exit status.
    int (*run)(GameApp& app);
};

const std::vector<Command>& Commands();

} // namespace lantern
