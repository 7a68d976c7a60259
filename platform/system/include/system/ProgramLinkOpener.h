#pragma once

#include "system/LinkOpener.h"

#include <string>
#include <vector>

namespace lantern {

struct ProgramLinkOpenerDef {
    // The opener, looked up on PATH when the name holds no '/'.
    std::string program = "xdg-open";
    // Put before the link, for openers that need a sub-command ("gio" "open").
    std::vector<std::string> arguments;
    // Where the opener's standard output goes, appended; empty: this program's own.
    std::string outputPath;
};

// Opens links by starting the system's opener program with the link as one argument of its
// own. No shell is involved, so nothing in a link is ever read as a command, a pattern or a
// second argument. Started programs are collected without blocking once per frame, so none is
// left behind as a zombie while the game runs.
class ProgramLinkOpener : public LinkOpener {
public:
    explicit ProgramLinkOpener(ProgramLinkOpenerDef def = {});
    ~ProgramLinkOpener() override;
    ProgramLinkOpener(const ProgramLinkOpener&) = delete;
    ProgramLinkOpener& operator=(const ProgramLinkOpener&) = delete;

    bool Open(const std::string& link, std::string& error) override;
    void Update() override { CollectFinished(); }

    // Process ids of started programs that have not been collected yet.
    const std::vector<int>& Running() const { return running; }
    // Blocks until every started program has ended, and collects them. For tools and tests;
    // the game itself never waits for an opener.
    void WaitForAll();

private:
    void CollectFinished();

    ProgramLinkOpenerDef def;
    std::vector<int> running;
};

} // namespace lantern
