#include "core/Log.h"
#include "prefs/PreferenceStore.h"
#include "tests/support/CapturingLogSink.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A store file in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lantern-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so on success pattern holds the real
        // path; on failure the folder name stays empty.
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        log.SetSink(&sink);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    ~BenchStore() {
        // With an error code, remove_all reports failure without throwing from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
    lantern::CapturingLogSink sink;
    lantern::Log log;
};

// One durable write: the call returns after the file is synced.
void SetIntOnFile(benchmark::State& state) {
    BenchStore bench;
    lantern::PreferenceStore store = lantern::PreferenceStore::Open(bench.folder + "/prefs.db", bench.log);
    if (!store.IsPersistent()) {
        state.SkipWithError("the store file could not be opened");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        // The value changes with each call, so no write repeats the one before.
        store.SetInt("NumCoin", ++value);
    }
    if (bench.sink.CountErrors() != 0) {
        state.SkipWithError(bench.sink.ErrorsJoined().c_str());
    }
}
BENCHMARK(SetIntOnFile);

// One read, served from memory, among a game's worth of keys.
void GetIntOnFile(benchmark::State& state) {
    BenchStore bench;
    lantern::PreferenceStore store = lantern::PreferenceStore::Open(bench.folder + "/prefs.db", bench.log);
    for (int i = 0; i < 20; ++i) {
        store.SetInt("Key" + std::to_string(i), i);
    }
    store.SetInt("NumCoin", 310);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("NumCoin", 0));
    }
}
BENCHMARK(GetIntOnFile);

} // namespace

BENCHMARK_MAIN();
