#pragma once

#include "core/Completion.h"
#include "core/EngineSystem.h"
#include "core/Event.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;
class SceneBuild;

// One scene load in progress: progress from 0 to 1 and a done flag. A failed load is done
// too, and leaves the scene that was there.
class SceneLoad {
public:
    // The part of the progress that stands for reading the file; making its objects is the rest.
    static constexpr float READ_SHARE = 0.5f;

    explicit SceneLoad(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    // Grows with the part of the file read (only while frames go on during the reading, see
    // SceneReading) and then with the part of its objects made; 1 once the scene is in place.
    float Progress() const { return progress; }
    bool IsDone() const { return done.IsDone(); }
    bool Failed() const { return failed; }
    lantern::Completion Completion() const { return done; }

private:
    friend class SceneLoader;

    std::string name;
    float progress = 0;
    bool failed = false;
    lantern::Completion done;
};

// How a scene file read on a worker thread meets the frames.
enum class SceneReading {
    // The reading is waited for at the end of the first whole frame after the request, so the
    // scene appears on the same frame in every run with the same input. For headless runs.
    OnItsFrame,
    // Frames go on until the reading is done, and the progress shows how much is read. For a
    // window, whose frames are not repeatable anyway and whose loading bar should move.
    WhenRead,
};

struct SceneLoaderDef {
    SceneReading reading = SceneReading::OnItsFrame;
    // [Limit: >= 1] objects described in the file that an asynchronous load makes per frame,
    // a root with everything below it at a time; the scene appears when the last is made.
    int objectsPerFrame = 100;
};

// Scenes by name: <content>/scenes/<name>.json holds {"settings": {...}, "objects": [...]}.
// When the content library keeps a shelf of parsed files, every load takes the file from it
// once it has been read, and keeps the file there when it reads it.
// Loading a scene replaces every object not kept alive; every object of the new scene is in
// the world before creation runs over any of them (Engine::AdoptAll). An asynchronous load
// reads and parses the file on a worker thread that touches nothing but the file, then makes
// the objects on the main thread at the ends of frames, and puts them in place after the
// frame's removals.
class SceneLoader : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Services; }
    SceneLoader(Engine& engine, ContentLibrary& content, SceneLoaderDef def = {});
    ~SceneLoader() override;

    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    // Between frames the scene is replaced at once; during a frame, at its end. Returns false
    // (after an error line) when the scene cannot be read, leaving the current one.
    bool LoadScene(const std::string& name);
    bool SceneExists(const std::string& name) const;
    // Blocks until every scene file asked for has been read and parsed (not yet made into
    // objects: that still happens at a frame's end). For tests and tools that must not sleep.
    void WaitForReading();

    const std::string& CurrentSceneName() const { return currentName; }
    // "settings" nest at most this many levels deep, the settings object being level 1. Deeper
    // settings are left out whole (the scene loads without them): copying them recurses.
    static constexpr int MAX_SETTINGS_DEPTH = 64;

    // The "settings" object of the current scene (empty object when it has none, or when it
    // nests too deep).
    const nlohmann::json& CurrentSettings() const { return currentSettings; }
    // Raised right after a scene's objects were made.
    Event<const std::string&> OnSceneLoaded;

    void OnFrameBegin(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;
    // Joins the worker threads and drops half-made scenes while every system is still there.
    void OnShutdown(Engine& engine) override;

    static std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }

private:
    // What a reading hands back: the parsed file, or the reason it cannot be used.
    struct Parsed {
        std::shared_ptr<const nlohmann::json> document;
        std::string error;
    };
    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::string file;
        // Written by the worker thread as it reads, 0 to 1.
        std::shared_ptr<std::atomic<float>> readFraction;
        std::future<Parsed> reading;
        // The document came from the content library's shelf instead of the file.
        bool fromShelf = false;
        uint64_t askedFrame = 0;
        std::unique_ptr<SceneBuild> build;
        bool placing = false;
    };

    // Reads and parses the scene file at `file` (its path on disk; empty when the name leads
    // out of the content folder). Touches nothing but the file and `readFraction`, so that it
    // can run on a worker thread whatever the main thread does meanwhile.
    static Parsed ReadFile(const std::string& name, const std::string& file,
                           std::atomic<float>& readFraction);
    // Takes the front load's reading once it is due; false while it is not, or when it failed.
    bool TakeReading(Pending& front);
    // The scene file's document: the shelf's when the content library keeps one and it holds
    // the file, else read now (and kept on the shelf when it reads well).
    Parsed ReadOrFind(const std::string& name);
    void Replace(const std::string& name, std::shared_ptr<const nlohmann::json> document);
    void PutInPlace(SceneBuild& build);

    Engine& engine;
    ContentLibrary& content;
    SceneLoaderDef def;
    std::vector<Pending> pending;
    std::string currentName;
    nlohmann::json currentSettings = nlohmann::json::object();
    bool inFrame = false;
    bool replacing = false;
};

SceneLoader* InstallSceneLoader(Engine& engine, SceneLoaderDef def = {});

} // namespace lantern
