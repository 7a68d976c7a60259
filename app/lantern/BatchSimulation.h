#pragma once

#include "lantern/CommandLine.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace lantern {

class LineFile;

// One match of a simulation.
struct SimulationMatch {
    // The level record, from 1, and the gameplay scene it is played on.
    int level = 1;
    std::string scene;
    GameManager::GameType role = GameManager::GameType::Seek;
    uint32_t seed = 1;
};

// The gameplay scene of every level record, in the level list's order ("Level " and the record's
// map number); empty (and `error` says why) when the list cannot be read or is empty.
std::vector<std::string> LevelScenes(const std::string& contentDir, std::string& error);
// The gameplay scene of level record `level` (from 1); empty (and `error` says why) when the
// list cannot be read or has no such record.
std::string LevelSceneOf(const std::string& contentDir, int level, std::string& error);

// The matches of a simulation in the order their lines are written: by level, then role (seek
// first), then seed. Each level and role plays the seeds S, S+1, ... so that any one match can
// be played again alone with its level, role and seed. Empty (and `error` says why) when the
// level list cannot be read or has no record `options.level`.
std::vector<SimulationMatch> PlanSimulation(const LaunchOptions& options, std::string& error);

// `lantern --headless --simulate`: plays the planned matches across `jobs` worker processes,
// each a copy of this program that plays the matches whose index modulo `jobs` is its own, each
// on a freshly loaded level. Lines are written in plan order, whatever the number of workers
// and whichever finishes first; a progress bar is drawn on standard error when it is a terminal.
class BatchSimulation {
public:
    // [Units: ms] a worker that writes nothing for this long while it still has matches to play
    // is taken to hang, and is ended: a match takes well under a second, loading included.
    static constexpr std::chrono::milliseconds SILENCE_LIMIT{60'000};

    // `program` is this program's file, which the workers run.
    BatchSimulation(LaunchOptions options, std::string program,
                    std::chrono::milliseconds silenceLimit = SILENCE_LIMIT);

    // The process's exit status: 0, 1 when a worker failed, hung or wrote a line that is no
    // planned match's, or a line is missing, 2 when the plan, the workers or the output file
    // cannot be made. The lines of the matches before the first missing one are written.
    int Run();
    // The worker's part; its lines are "index<TAB>json" on standard output.
    int RunWorker();

private:
    struct Worker;

    bool StartWorkers(std::vector<Worker>& workers);
    bool Collect(std::vector<Worker>& workers, LineFile& out);
    bool TakeLine(const Worker& worker, const std::string& line);
    // Ends every worker that has been silent past the limit (clearing `good`), and returns the
    // milliseconds until the next one's silence would run out; -1 when no worker is left.
    int EndSilentWorkers(std::vector<Worker>& workers, bool& good) const;
    void DrawProgress(int done, double seconds) const;

    LaunchOptions options;
    std::string program;
    std::chrono::milliseconds silenceLimit;
    std::vector<SimulationMatch> plan;
    std::vector<std::string> lines;
    size_t written = 0;
};

} // namespace lantern
