#include "system/ProgramLinkOpener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace lantern {

namespace {

// The file actions of one start, released however the start ends.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    posix_spawn_file_actions_t* Get() { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

} // namespace

ProgramLinkOpener::ProgramLinkOpener(ProgramLinkOpenerDef def) : def(std::move(def)) {}

ProgramLinkOpener::~ProgramLinkOpener() {
    CollectFinished();
}

bool ProgramLinkOpener::Open(const std::string& link, std::string& error) {
    SpawnActions actions;
    if (!def.outputPath.empty()) {
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, def.outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The opener (and the browser it starts) gets none of the game's files: no save store,
    // no sockets, no window handles.
    posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1);
#endif

    std::vector<std::string> words;
    words.push_back(def.program);
    words.insert(words.end(), def.arguments.begin(), def.arguments.end());
    words.push_back(link);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    int failure = posix_spawnp(&child, def.program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    if (failure != 0) {
        error = "cannot start '" + def.program + "': " + std::strerror(failure);
        return false;
    }
    running.push_back(static_cast<int>(child));
    return true;
}

void ProgramLinkOpener::CollectFinished() {
    std::erase_if(running, [](int child) {
        pid_t result = waitpid(static_cast<pid_t>(child), nullptr, WNOHANG);
        // Collected now, or already gone (someone else reaped it): either way not ours to wait for.
        return result != 0;
    });
}

void ProgramLinkOpener::WaitForAll() {
    for (int child : running) {
        while (waitpid(static_cast<pid_t>(child), nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    running.clear();
}

} // namespace lantern
