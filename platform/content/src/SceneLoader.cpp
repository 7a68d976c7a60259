#include "content/SceneLoader.h"

#include "CountingFileBuffer.h"
#include "JsonText.h"
#include "SceneBuild.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"

#include <filesystem>
#include <fstream>
#include <limits>

namespace lantern {

namespace fs = std::filesystem;

namespace {

// A build without threads (the browser's, which is single-threaded) reads a scene file when its
// reading is taken, at the end of the frame it is due in; it still never blocks a frame longer
// than one file's reading.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif

std::launch ReadingPolicy() {
    return HAS_THREADS ? std::launch::async : std::launch::deferred;
}

} // namespace

SceneLoader::SceneLoader(Engine& engine, ContentLibrary& content, SceneLoaderDef def)
    : engine(engine), content(content), def(def) {
    if (this->def.objectsPerFrame < 1) {
        this->def.objectsPerFrame = 1;
    }
    if (!HAS_THREADS) {
        // A reading that runs only when taken has no progress to show while it goes.
        this->def.reading = SceneReading::OnItsFrame;
    }
}

SceneLoader::~SceneLoader() {
    // Each reading's future waits for its thread as it goes.
    pending.clear();
}

void SceneLoader::OnShutdown(Engine&) {
    WaitForReading();
    pending.clear();
}

void SceneLoader::WaitForReading() {
    for (Pending& item : pending) {
        if (item.reading.valid()) {
            item.reading.wait();
        }
    }
}

bool SceneLoader::SceneExists(const std::string& name) const {
    return content.Exists(ScenePath(name));
}

SceneLoader::Parsed SceneLoader::ReadFile(const std::string& name, const std::string& file,
                                          std::atomic<float>& readFraction) {
    Parsed result;
    auto fail = [&](const std::string& reason) {
        result.error = "Scene '" + name + "' cannot be loaded: " + reason;
        return result;
    };
    if (file.empty()) {
        return fail("content path '" + ScenePath(name) + "' is not inside the content folder");
    }
    std::error_code code;
    if (!fs::is_regular_file(file, code)) {
        return fail("content file '" + file + "' does not exist");
    }
    uintmax_t size = fs::file_size(file, code);
    std::ifstream in(file, std::ios::binary);
    if (code || !in) {
        return fail("content file '" + file + "' cannot be read");
    }
    CountingFileBuffer counted(in, size, readFraction);
    std::istream text(&counted);
    std::string error;
    std::optional<nlohmann::json> document = ParseJsonStream(text, file, error);
    if (!document) {
        return fail(error);
    }
    if (!document->is_object()) {
        return fail(file + " must hold an object with \"objects\"");
    }
    result.document = std::make_shared<const nlohmann::json>(std::move(*document));
    return result;
}

SceneLoader::Parsed SceneLoader::ReadOrFind(const std::string& name) {
    std::string file = content.FullPath(ScenePath(name));
    DocumentShelf* shelf = content.Shelf();
    if (shelf != nullptr && !file.empty()) {
        if (std::shared_ptr<const nlohmann::json> kept = shelf->Find(file); kept != nullptr) {
            return Parsed{.document = kept};
        }
    }
    std::atomic<float> unused{0};
    Parsed parsed = ReadFile(name, file, unused);
    if (shelf != nullptr && parsed.error.empty()) {
        shelf->Keep(file, parsed.document);
    }
    return parsed;
}

void SceneLoader::Replace(const std::string& name, std::shared_ptr<const nlohmann::json> document) {
    SceneBuild build(engine, content, name, content.FullPath(ScenePath(name)), std::move(document));
    build.MakeSome(std::numeric_limits<int>::max());
    PutInPlace(build);
}

void SceneLoader::PutInPlace(SceneBuild& build) {
    // A scene asked for while this one is being made (from a component's creation) waits for
    // the end of the frame instead of mixing its objects into this scene's.
    replacing = true;
    std::vector<std::unique_ptr<WorldObject>> roots = build.TakeRoots();
    engine.RemoveSceneObjects();
    currentName = build.Name();
    currentSettings = build.Settings();
    engine.AdoptAll(std::move(roots));
    replacing = false;
    engine.GetLog().Info("Scene '" + currentName + "' loaded");
    OnSceneLoaded.Raise(currentName);
}

bool SceneLoader::LoadScene(const std::string& name) {
    Parsed parsed = ReadOrFind(name);
    if (!parsed.error.empty()) {
        engine.GetLog().Error(parsed.error);
        return false;
    }
    if (!inFrame && !replacing) {
        Replace(name, std::move(parsed.document));
        return true;
    }
    engine.RunAtEndOfFrame([this, name, document = parsed.document] { Replace(name, document); });
    return true;
}

std::shared_ptr<const SceneLoad> SceneLoader::LoadSceneAsync(const std::string& name) {
    Pending item;
    item.load = std::make_shared<SceneLoad>(name);
    item.file = content.FullPath(ScenePath(name));
    item.readFraction = std::make_shared<std::atomic<float>>(0.0f);
    item.askedFrame = engine.GetTime().FrameCount();
    DocumentShelf* shelf = content.Shelf();
    if (std::shared_ptr<const nlohmann::json> kept =
            shelf != nullptr && !item.file.empty() ? shelf->Find(item.file) : nullptr;
        kept != nullptr) {
        // Parsed before in this process: nothing to read, and the load still takes the frames it
        // would take, so a headless run plays the same whether the file was kept or not.
        std::promise<Parsed> read;
        read.set_value(Parsed{.document = std::move(kept)});
        item.reading = read.get_future();
        item.readFraction->store(1);
        item.fromShelf = true;
    } else {
        // The thread holds its own copies and the shared counter, never the loader or the library.
        item.reading = std::async(ReadingPolicy(), [name, file = item.file, fraction = item.readFraction] {
            return ReadFile(name, file, *fraction);
        });
    }
    std::shared_ptr<const SceneLoad> load = item.load;
    pending.push_back(std::move(item));
    return load;
}

void SceneLoader::OnFrameBegin(Engine&) {
    inFrame = true;
    engine.RunAtEndOfFrame([this] { inFrame = false; });
}

bool SceneLoader::TakeReading(Pending& front) {
    if (def.reading == SceneReading::OnItsFrame) {
        // Due at the end of the first frame that began after the request, whatever the speed
        // of the disk: the reading has had a whole frame, and is waited for if still going.
        if (engine.GetTime().FrameCount() <= front.askedFrame) {
            return false;
        }
    } else if (front.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        front.load->progress = SceneLoad::READ_SHARE * front.readFraction->load();
        return false;
    }
    Parsed parsed = front.reading.get();
    if (!parsed.error.empty()) {
        engine.GetLog().Error(parsed.error);
        front.load->failed = true;
        front.load->done.MarkDone();
        pending.erase(pending.begin());
        return false;
    }
    if (DocumentShelf* shelf = content.Shelf(); shelf != nullptr && !front.fromShelf && !front.file.empty()) {
        shelf->Keep(front.file, parsed.document);
    }
    front.build = std::make_unique<SceneBuild>(engine, content, front.load->Name(), front.file,
                                               std::move(parsed.document));
    front.load->progress = SceneLoad::READ_SHARE;
    return true;
}

void SceneLoader::OnFrameEnd(Engine&) {
    // Loads finish one at a time, in the order they were asked for.
    if (pending.empty() || pending.front().placing) {
        return;
    }
    Pending& front = pending.front();
    if (front.build == nullptr && !TakeReading(front)) {
        return;
    }
    if (!front.build->MakeSome(def.objectsPerFrame)) {
        front.load->progress = SceneLoad::READ_SHARE + (1 - SceneLoad::READ_SHARE) * front.build->Fraction();
        return;
    }
    // In place after this frame's removals, so that nothing of the old scene is half removed.
    front.placing = true;
    engine.RunAtEndOfFrame([this] {
        Pending placed = std::move(pending.front());
        pending.erase(pending.begin());
        PutInPlace(*placed.build);
        placed.load->progress = 1.0f;
        placed.load->done.MarkDone();
    });
}

SceneLoader* InstallSceneLoader(Engine& engine, SceneLoaderDef def) {
    if (SceneLoader* existing = engine.GetSystem<SceneLoader>(); existing != nullptr) {
        return existing;
    }
    ContentLibrary* content = InstallContent(engine);
    return engine.AddSystem(std::make_unique<SceneLoader>(engine, *content, def));
}

} // namespace lantern
