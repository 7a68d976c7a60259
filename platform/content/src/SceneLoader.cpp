#include "content/SceneLoader.h"

#include "content/ContentLibrary.h"
#include "content/ObjectTreeReader.h"
#include "core/Engine.h"

namespace lantern {

SceneLoader::SceneLoader(Engine& engine, ContentLibrary& content) : engine(engine), content(content) {}

SceneLoader::~SceneLoader() {
    for (Pending& item : pending) {
        if (item.parsed.valid()) {
            item.parsed.wait();
        }
    }
}

void SceneLoader::WaitForReading() {
    for (Pending& item : pending) {
        if (item.parsed.valid()) {
            item.parsed.wait();
        }
    }
}

bool SceneLoader::SceneExists(const std::string& name) const {
    return content.Exists(ScenePath(name));
}

SceneLoader::Parsed SceneLoader::ParseFile(const std::string& name) const {
    Parsed result;
    std::optional<nlohmann::json> document = content.ReadJson(ScenePath(name), result.error);
    if (!document) {
        result.error = "Scene '" + name + "' cannot be loaded: " + result.error;
        return result;
    }
    if (!document->is_object()) {
        result.error = "Scene '" + name + "' cannot be loaded: " + content.FullPath(ScenePath(name)) +
                       " must hold an object with \"objects\"";
        return result;
    }
    result.document = std::move(*document);
    return result;
}

void SceneLoader::Replace(const std::string& name, const nlohmann::json& document) {
    // A scene asked for while this one is being made (from a component's creation) waits for
    // the end of the frame instead of mixing its objects into this scene's.
    replacing = true;
    ObjectTreeReader reader(engine, &content, content.FullPath(ScenePath(name)));
    std::vector<std::unique_ptr<WorldObject>> roots =
        reader.ReadRoots(document.contains("objects") ? document["objects"] : nlohmann::json::array());
    engine.RemoveSceneObjects();
    currentName = name;
    currentSettings = document.contains("settings") && document["settings"].is_object()
                          ? document["settings"]
                          : nlohmann::json::object();
    engine.AdoptAll(std::move(roots));
    replacing = false;
    engine.GetLog().Info("Scene '" + name + "' loaded");
    OnSceneLoaded.Raise(name);
}

bool SceneLoader::LoadScene(const std::string& name) {
    Parsed parsed = ParseFile(name);
    if (!parsed.error.empty()) {
        engine.GetLog().Error(parsed.error);
        return false;
    }
    if (!inFrame && !replacing) {
        Replace(name, parsed.document);
        return true;
    }
    auto document = std::make_shared<nlohmann::json>(std::move(parsed.document));
    engine.RunAtEndOfFrame([this, name, document] { Replace(name, *document); });
    return true;
}

std::shared_ptr<const SceneLoad> SceneLoader::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>(name);
    Pending item;
    item.load = load;
    item.parsed = std::async(std::launch::async, [this, name] { return ParseFile(name); });
    pending.push_back(std::move(item));
    return load;
}

void SceneLoader::OnFrameBegin(Engine&) {
    inFrame = true;
    engine.RunAtEndOfFrame([this] { inFrame = false; });
}

void SceneLoader::OnFrameEnd(Engine&) {
    // Loads finish one at a time, in the order they were asked for.
    if (pending.empty() || pending.front().building) {
        return;
    }
    Pending& front = pending.front();
    if (front.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        front.load->progress = 0.5f;
        return;
    }
    std::shared_ptr<SceneLoad> load = front.load;
    Parsed parsed = front.parsed.get();
    if (!parsed.error.empty()) {
        engine.GetLog().Error(parsed.error);
        load->failed = true;
        load->done.MarkDone();
        pending.erase(pending.begin());
        return;
    }
    front.building = true;
    load->progress = 0.9f;
    auto document = std::make_shared<nlohmann::json>(std::move(parsed.document));
    engine.RunAtEndOfFrame([this, load, document] {
        Replace(load->Name(), *document);
        load->progress = 1.0f;
        load->done.MarkDone();
        pending.erase(pending.begin());
    });
}

SceneLoader* InstallSceneLoader(Engine& engine) {
    if (SceneLoader* existing = engine.GetSystem<SceneLoader>(); existing != nullptr) {
        return existing;
    }
    ContentLibrary* content = InstallContent(engine);
    return engine.AddSystem(std::make_unique<SceneLoader>(engine, *content));
}

} // namespace lantern
