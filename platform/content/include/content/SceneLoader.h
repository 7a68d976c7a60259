#pragma once

#include "core/Completion.h"
#include "core/EngineSystem.h"
#include "core/Event.h"

#include <nlohmann/json.hpp>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;

// One scene load in progress: progress from 0 to 1 and a done flag. A failed load is done
// too, and leaves the scene that was there.
class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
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

// Scenes by name: <content>/scenes/<name>.json holds {"settings": {...}, "objects": [...]}.
// Loading a scene replaces every object not kept alive. The file is read and parsed on a
// worker thread; the objects are made on the main thread at the end of a frame.
class SceneLoader : public EngineSystem {
public:
    SceneLoader(Engine& engine, ContentLibrary& content);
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
    // The "settings" object of the current scene (empty object when it has none).
    const nlohmann::json& CurrentSettings() const { return currentSettings; }
    // Raised right after a scene's objects were made.
    Event<const std::string&> OnSceneLoaded;

    void OnFrameBegin(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;

    static std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }

private:
    struct Parsed {
        nlohmann::json document;
        std::string error;
    };
    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::future<Parsed> parsed;
        bool building = false;
    };

    Parsed ParseFile(const std::string& name) const;
    void Replace(const std::string& name, const nlohmann::json& document);

    Engine& engine;
    ContentLibrary& content;
    std::vector<Pending> pending;
    std::string currentName;
    nlohmann::json currentSettings = nlohmann::json::object();
    bool inFrame = false;
    bool replacing = false;
};

SceneLoader* InstallSceneLoader(Engine& engine);

} // namespace lantern
