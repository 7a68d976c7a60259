#include "lantern/BatchSimulation.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "data/LevelDatas.h"
#include "harness/HeadlessMatch.h"
#include "lantern/ErrorCountingSink.h"
#include "lantern/LineFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lantern {

namespace {

constexpr const char* LEVEL_LIST = "levels/LevelDatas.json";

std::string RoleName(GameManager::GameType role) {
    return role == GameManager::GameType::Seek ? "seek" : "hide";
}

bool IsReadable(const std::vector<pollfd>& watched, int output) {
    for (const pollfd& entry : watched) {
        if (entry.fd == output && output >= 0) {
            return entry.revents != 0;
        }
    }
    return false;
}

} // namespace

struct BatchSimulation::Worker {
    // Its --simulate-worker number.
    int number = 0;
    pid_t pid = -1;
    int output = -1;
    std::string pending;
    // When it last wrote anything.
    std::chrono::steady_clock::time_point heard;
};

std::vector<std::string> LevelScenes(const std::string& contentDir, std::string& error) {
    // Drops what the level list's reader logs: its errors come back through `error`.
    SilentLogSink silent;
    Engine engine(EngineDef{.logSink = &silent});
    ContentLibrary* content = InstallContent(engine, ContentDef{.root = contentDir});
    AssetFile file{.path = LEVEL_LIST, .fullPath = content->FullPath(LEVEL_LIST)};
    std::shared_ptr<LevelDatas> levels = LoadLevelDatas(file, *content, engine.GetLog(), error);
    if (levels == nullptr || levels->datas.empty()) {
        error = "the level list " + file.fullPath + " cannot be read" + (error.empty() ? "" : ": " + error);
        return {};
    }
    std::vector<std::string> scenes;
    for (const LevelData& level : levels->datas) {
        scenes.push_back("Level " + std::to_string(level.mapId));
    }
    return scenes;
}

std::string LevelSceneOf(const std::string& contentDir, int level, std::string& error) {
    std::vector<std::string> scenes = LevelScenes(contentDir, error);
    if (scenes.empty()) {
        return "";
    }
    if (level < 1 || level > static_cast<int>(scenes.size())) {
        error = "there is no such level";
        return "";
    }
    return scenes[level - 1];
}

std::vector<SimulationMatch> PlanSimulation(const LaunchOptions& options, std::string& error) {
    std::vector<std::string> scenes = LevelScenes(options.contentDir, error);
    if (scenes.empty()) {
        return {};
    }
    const int count = static_cast<int>(scenes.size());
    if (options.level && *options.level > count) {
        error = "there is no level " + std::to_string(*options.level) + "; the level list has " +
                std::to_string(count);
        return {};
    }
    std::vector<GameManager::GameType> roles = {GameManager::GameType::Seek, GameManager::GameType::Hide};
    if (options.role) {
        roles = {*options.role};
    }
    std::vector<SimulationMatch> plan;
    for (int level = options.level.value_or(1); level <= options.level.value_or(count); ++level) {
        const std::string& scene = scenes[level - 1];
        for (GameManager::GameType role : roles) {
            for (int match = 0; match < options.matches; ++match) {
                plan.push_back({level, scene, role, options.seed + static_cast<uint32_t>(match)});
            }
        }
    }
    return plan;
}

BatchSimulation::BatchSimulation(LaunchOptions options, std::string program,
                                 std::chrono::milliseconds silenceLimit)
    : options(std::move(options)), program(std::move(program)), silenceLimit(silenceLimit) {}

int BatchSimulation::RunWorker() {
    std::string error;
    plan = PlanSimulation(options, error);
    if (plan.empty()) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    ErrorCountingSink sink("lantern worker " + std::to_string(*options.simulateWorker) + ": ");
    // Every match of the worker plays on the same unchanging content folder, so each file is
    // read and parsed once for all of them.
    auto shelf = std::make_shared<DocumentShelf>();
    for (size_t index = *options.simulateWorker; index < plan.size(); index += options.jobs) {
        const SimulationMatch& match = plan[index];
        MatchReport report = PlayHeadlessMatch({.contentDir = options.contentDir,
                                                .contentShelf = shelf,
                                                .scene = match.scene,
                                                .role = match.role,
                                                .seed = match.seed,
                                                .level = match.level,
                                                .logSink = &sink});
        if (!report.started) {
            std::fprintf(stderr, "lantern: the match on '%s' could not be started\n", match.scene.c_str());
            return 1;
        }
        std::printf("%zu\t%s\n", index, report.ToJson().c_str());
        std::fflush(stdout);
    }
    return 0;
}

bool BatchSimulation::StartWorkers(std::vector<Worker>& workers) {
    for (int k = 0; k < options.jobs; ++k) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            std::fprintf(stderr, "lantern: cannot make a pipe for a worker: %s\n", std::strerror(errno));
            return false;
        }
        std::vector<std::string> arguments = {program,
                                              "--headless",
                                              "--simulate",
                                              "--simulate-worker",
                                              std::to_string(k),
                                              "--jobs",
                                              std::to_string(options.jobs),
                                              "--matches",
                                              std::to_string(options.matches),
                                              "--seed",
                                              std::to_string(options.seed),
                                              "--content",
                                              options.contentDir};
        if (options.level) {
            arguments.insert(arguments.end(), {"--level", std::to_string(*options.level)});
        }
        if (options.role) {
            arguments.insert(arguments.end(), {"--role", RoleName(*options.role)});
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        Worker worker;
        worker.number = k;
        worker.heard = std::chrono::steady_clock::now();
        int failed = posix_spawn(&worker.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (failed != 0) {
            close(ends[0]);
            std::fprintf(stderr, "lantern: cannot start the worker %s: %s\n", program.c_str(),
                         std::strerror(failed));
            return false;
        }
        worker.output = ends[0];
        workers.push_back(std::move(worker));
    }
    return true;
}

void BatchSimulation::DrawProgress(int done, double seconds) const {
    constexpr int WIDTH = 30;
    const int total = static_cast<int>(plan.size());
    const int filled = total > 0 ? done * WIDTH / total : WIDTH;
    std::string bar(filled, '#');
    bar.resize(WIDTH, '.');
    std::fprintf(stderr, "\r[%s] %d/%d matches, %.0f/s ", bar.c_str(), done, total,
                 seconds > 0 ? done / seconds : 0.0);
    std::fflush(stderr);
}

// A worker's line is "index<TAB>json" for a planned match that has no line yet; anything else
// means the worker is not the program it should be, or has gone wrong.
bool BatchSimulation::TakeLine(const Worker& worker, const std::string& line) {
    const size_t tab = line.find('\t');
    size_t index = 0;
    bool planned = false;
    if (tab != std::string::npos) {
        auto [stop, code] = std::from_chars(line.data(), line.data() + tab, index);
        planned = code == std::errc() && stop == line.data() + tab && index < lines.size() &&
                  lines[index].empty() && tab + 1 < line.size();
    }
    if (!planned) {
        std::fprintf(stderr, "lantern: worker %d wrote a line that is not a planned match's: %s\n",
                     worker.number, line.c_str());
        return false;
    }
    lines[index] = line.substr(tab + 1);
    return true;
}

int BatchSimulation::EndSilentWorkers(std::vector<Worker>& workers, bool& good) const {
    using namespace std::chrono;
    const steady_clock::time_point now = steady_clock::now();
    int timeout = -1;
    for (Worker& worker : workers) {
        if (worker.output < 0) {
            continue;
        }
        const milliseconds left = duration_cast<milliseconds>(worker.heard + silenceLimit - now);
        if (left.count() > 0) {
            timeout = timeout < 0 ? static_cast<int>(left.count())
                                  : std::min(timeout, static_cast<int>(left.count()));
            continue;
        }
        std::fprintf(stderr,
                     "lantern: worker %d wrote nothing for %.1f s, so it is taken to hang and ended\n",
                     worker.number, duration<double>(silenceLimit).count());
        kill(worker.pid, SIGKILL);
        close(worker.output);
        worker.output = -1;
        good = false;
    }
    return timeout;
}

// Reads every worker's lines as they come, and writes the longest run of lines from the start
// of the plan that has arrived, so that the output keeps the plan's order.
bool BatchSimulation::Collect(std::vector<Worker>& workers, LineFile& out) {
    const bool drawProgress = isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    bool good = true;
    std::vector<pollfd> watched;
    for (;;) {
        const int timeout = EndSilentWorkers(workers, good);
        watched.clear();
        for (const Worker& worker : workers) {
            if (worker.output >= 0) {
                watched.push_back({worker.output, POLLIN, 0});
            }
        }
        if (watched.empty()) {
            break;
        }
        if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) {
            std::fprintf(stderr, "lantern: waiting for the workers failed: %s\n", std::strerror(errno));
            return false;
        }
        for (Worker& worker : workers) {
            if (!IsReadable(watched, worker.output)) {
                continue;
            }
            char buffer[65536];
            ssize_t count = read(worker.output, buffer, sizeof buffer);
            if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (count <= 0) {
                close(worker.output);
                worker.output = -1;
                continue;
            }
            worker.heard = std::chrono::steady_clock::now();
            worker.pending.append(buffer, static_cast<size_t>(count));
            size_t newline;
            while ((newline = worker.pending.find('\n')) != std::string::npos) {
                const std::string line = worker.pending.substr(0, newline);
                worker.pending.erase(0, newline + 1);
                if (TakeLine(worker, line)) {
                    done += 1;
                } else {
                    good = false;
                }
            }
            for (; written < lines.size() && !lines[written].empty(); ++written) {
                out.Write(lines[written]);
            }
        }
        if (drawProgress) {
            DrawProgress(done,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (drawProgress) {
        std::fputc('\n', stderr);
    }
    return good;
}

int BatchSimulation::Run() {
    if (options.simulateWorker) {
        return RunWorker();
    }
    std::string error;
    plan = PlanSimulation(options, error);
    if (plan.empty()) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    lines.assign(plan.size(), "");
    LineFile out;
    if (!options.outPath.empty() && !out.Open(options.outPath, error)) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    std::vector<Worker> workers;
    const bool started = StartWorkers(workers);
    bool good = started && Collect(workers, out);
    for (Worker& worker : workers) {
        if (worker.output >= 0) {
            close(worker.output);
        }
        int status = 0;
        if (waitpid(worker.pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            good = false;
        }
    }
    if (!out.Close(error)) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    if (!started) {
        return 2;
    }
    if (!good || written != plan.size()) {
        std::fprintf(
            stderr,
            "lantern: the simulation is incomplete: %zu of %zu matches written, and a worker failed\n",
            written, plan.size());
        return 1;
    }
    return 0;
}

} // namespace lantern
