/*
 * Parses the arguments and either reports an error, prints the usage text or runs the game, whose
 * status becomes the exit code.
 */
#include "lantern/CommandLine.h"
#include "lantern/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    lantern::ParsedCommandLine parsed = lantern::ParseCommandLine(arguments, LANTERN_DEFAULT_CONTENT_DIR);
    // Comes before the help test, so a wrong option next to --help is reported.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lantern: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(lantern::UsageText().c_str(), stdout);
        return 0;
    }
    lantern::GameApp app(parsed.options);
    return app.Run();
}
