#pragma once

#include "content/DocumentShelf.h"
#include "core/AssetSource.h"
#include "core/Completion.h"
#include "core/EngineSystem.h"
#include "core/WorldObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace lantern {

class Engine;

struct ContentDef {
    // The content folder on disk.
    std::string root = "content";
    // Parsed files shared with other engines on the same folder; nullptr: every file is read
    // and parsed by this library itself.
    std::shared_ptr<DocumentShelf> shelf;
};

// What an asset loader is handed: the content path as written ("sounds/click.wav") and the
// file it names on disk.
struct AssetFile {
    std::string path;
    std::string fullPath;
    // Where a loader that parses JSON finds the file already parsed; nullptr: it reads the file.
    DocumentShelf* shelf = nullptr;
};

// An asset being loaded: done at a later frame, never inside the call that asked for it.
class AssetLoad {
public:
    bool IsDone() const { return done.IsDone(); }
    // nullptr until done, and after a failed load.
    template <class A> std::shared_ptr<A> As() const { return std::static_pointer_cast<A>(asset); }
    lantern::Completion Completion() const { return done; }

private:
    friend class ContentLibrary;

    std::type_index type = typeid(void);
    std::string path;
    std::shared_ptr<void> asset;
    lantern::Completion done;
};

// The game's content folder: assets by path through one loader per asset type, templates
// (stored object trees) by path, and JSON files. Everything loaded is cached for the run.
class ContentLibrary : public EngineSystem, public AssetSource {
public:
    FramePhase Phase() const override { return FramePhase::Services; }
    ContentLibrary(Engine& engine, ContentDef def);
    ~ContentLibrary() override;

    const std::string& Root() const { return root; }
    // The file on disk for a content path; empty for absolute paths and paths that climb out
    // of the content folder with "..".
    std::string FullPath(const std::string& path) const;
    bool Exists(const std::string& path) const;
    // The text of a content file, or nothing with `error` set.
    std::optional<std::string> ReadText(const std::string& path, std::string& error) const;
    // The parsed JSON of a content file, from the shelf when it holds the file; nullptr with
    // `error` set.
    std::shared_ptr<const nlohmann::json> ReadDocument(const std::string& path, std::string& error) const;
    // nullptr when this library reads every file itself.
    DocumentShelf* Shelf() const { return shelf.get(); }

    template <class A>
    void RegisterLoader(std::function<std::shared_ptr<A>(const AssetFile&, std::string& error)> loader) {
        loaders[typeid(A)] = [loader](const AssetFile& file, std::string& error) {
            return std::static_pointer_cast<void>(loader(file, error));
        };
    }
    // A cached asset, or nullptr after an error line.
    template <class A> std::shared_ptr<A> Load(const std::string& path) {
        std::string error;
        std::shared_ptr<void> asset = LoadAsset(typeid(A), path, error);
        if (asset == nullptr) {
            ReportError(error);
        }
        return std::static_pointer_cast<A>(asset);
    }

    // Loads at the end of the next frame, so callers wait for the result the same way on every
    // platform, whatever the size of the file.
    template <class A> std::shared_ptr<const AssetLoad> LoadAsync(const std::string& path) {
        return LoadAssetAsync(typeid(A), path);
    }
    std::shared_ptr<const AssetLoad> LoadAssetAsync(std::type_index type, const std::string& path);

    // An asset's content path may leave out the file's extension, the way a template's does:
    // "SkinDatabase" names the one file called SkinDatabase.<anything> at the top of the
    // content folder, "sounds/click" the one such file in sounds/. Two such files are an error
    // that asks for the extension; with none, the path goes to the loader as written.
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path,
                                    std::string& error) override;
    // The content path of the file that an asset path names, or `path` itself when no file
    // matches it; empty with `error` set when two files match.
    std::string ResolveAssetPath(const std::string& path, std::string& error) const;
    // "UI/Home" names <root>/UI/Home.json. The stored tree is dormant and cached.
    WorldObject* LoadTemplate(const std::string& path, std::string& error) override;
    // A template's stored tree, or nullptr after an error line.
    TemplateRef Template(const std::string& path);

    void OnFrameEnd(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

private:
    void ReportError(const std::string& error) const;

    Engine& engine;
    std::string root;
    std::shared_ptr<DocumentShelf> shelf;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const AssetFile&, std::string&)>>
        loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
    std::unordered_map<std::string, std::unique_ptr<WorldObject>> templates;
    std::vector<std::string> loadingTemplates;
    // Templates that could not be read, with the reason, so they are not read again.
    std::unordered_map<std::string, std::string> failedTemplates;
    std::vector<std::shared_ptr<AssetLoad>> asyncLoads;
};

ContentLibrary* InstallContent(Engine& engine, ContentDef def = {});
// nullptr when the content library is not installed.
ContentLibrary* ContentOf(Engine& engine);

} // namespace lantern
