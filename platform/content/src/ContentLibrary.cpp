#include "content/ContentLibrary.h"

#include "JsonText.h"
#include "content/ObjectTreeReader.h"
#include "core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lantern {

namespace fs = std::filesystem;

ContentLibrary::ContentLibrary(Engine& engine, ContentDef def)
    : engine(engine), root(std::move(def.root)), shelf(std::move(def.shelf)) {}

ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::OnShutdown(Engine&) {
    // Stored trees hold components; drop them while the engine's registries still exist.
    templates.clear();
}

// Returns an empty string for a path that is empty, absolute or climbs out of the root. The check
// works on the text alone, so the file need not exist.
std::string ContentLibrary::FullPath(const std::string& path) const {
    if (path.empty()) {
        return {};
    }
    fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_name()) {
        return {};
    }
    // Depth below the root after each part, which must not go negative at any point. "a/../b" goes
    // 1, 0, 1 and passes, while "a/../../b" goes 1, 0, -1 and is refused.
    int depth = 0;
    for (const fs::path& part : relative) {
        if (part == "..") {
            depth -= 1;
        } else if (part != "." && !part.empty()) {
            depth += 1;
        }
        if (depth < 0) {
            return {};
        }
    }
    return (fs::path(root) / relative).string();
}

bool ContentLibrary::Exists(const std::string& path) const {
    std::string full = FullPath(path);
    // The error_code overload makes a file system failure count as false instead of throwing.
    std::error_code error;
    return !full.empty() && fs::is_regular_file(full, error);
}

std::optional<std::string> ContentLibrary::ReadText(const std::string& path, std::string& error) const {
    std::string full = FullPath(path);
    if (full.empty()) {
        error = "content path '" + path + "' is not inside the content folder";
        return std::nullopt;
    }
    std::error_code code;
    if (!fs::is_regular_file(full, code)) {
        error = "content file '" + full + "' does not exist";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "content file '" + full + "' cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const nlohmann::json> ContentLibrary::ReadDocument(const std::string& path,
                                                                   std::string& error) const {
    std::string full = FullPath(path);
    if (shelf != nullptr && !full.empty()) {
        if (std::shared_ptr<const nlohmann::json> kept = shelf->Find(full); kept != nullptr) {
            return kept;
        }
    }
    std::optional<std::string> text = ReadText(path, error);
    if (!text) {
        return nullptr;
    }
    std::optional<nlohmann::json> parsed = ParseJsonText(*text, full, error);
    if (!parsed) {
        return nullptr;
    }
    auto document = std::make_shared<const nlohmann::json>(std::move(*parsed));
    if (shelf != nullptr) {
        shelf->Keep(full, document);
    }
    return document;
}

void ContentLibrary::ReportError(const std::string& error) const {
    engine.GetLog().Error(error);
}

std::string ContentLibrary::ResolveAssetPath(const std::string& path, std::string& error) const {
    fs::path written(path);
    if (written.has_extension() || written.filename().empty() || Exists(path)) {
        return path;
    }
    fs::path parent = written.parent_path();
    std::string folder = parent.empty() ? root : FullPath(parent.string());
    std::vector<std::string> matches;
    std::error_code code;
    if (!folder.empty() && fs::is_directory(folder, code)) {
        for (fs::directory_iterator entry(folder, code), end; !code && entry != end; entry.increment(code)) {
            if (entry->is_regular_file(code) && entry->path().stem() == written.filename()) {
                matches.push_back((parent / entry->path().filename()).generic_string());
            }
        }
    }
    if (matches.size() == 1) {
        return matches.front();
    }
    if (matches.empty()) {
        return path;
    }
    std::sort(matches.begin(), matches.end());
    std::string names;
    for (const std::string& match : matches) {
        names += (names.empty() ? "" : ", ") + match;
    }
    error = "asset '" + path + "' could be any of " + names + "; write the one meant with its extension";
    return {};
}

std::shared_ptr<void> ContentLibrary::LoadAsset(std::type_index type, const std::string& path,
                                                std::string& error) {
    if (auto cached = assets.find({type, path}); cached != assets.end()) {
        return cached->second;
    }
    auto loader = loaders.find(type);
    if (loader == loaders.end()) {
        error = "asset '" + path + "': no loader is registered for its type";
        return nullptr;
    }
    std::string resolved = ResolveAssetPath(path, error);
    if (resolved.empty()) {
        return nullptr;
    }
    // A bare name and the file's full name are one asset.
    if (auto cached = assets.find({type, resolved}); cached != assets.end()) {
        assets[{type, path}] = cached->second;
        return cached->second;
    }
    std::string full = FullPath(resolved);
    if (full.empty()) {
        error = "asset path '" + path + "' is not inside the content folder";
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(AssetFile{resolved, full, shelf.get()}, error);
    if (asset == nullptr) {
        if (error.empty()) {
            error = "asset '" + path + "' could not be loaded";
        }
        return nullptr;
    }
    assets[{type, resolved}] = asset;
    assets[{type, path}] = asset;
    return asset;
}

WorldObject* ContentLibrary::LoadTemplate(const std::string& path, std::string& error) {
    if (auto cached = templates.find(path); cached != templates.end()) {
        return cached->second.get();
    }
    if (auto failed = failedTemplates.find(path); failed != failedTemplates.end()) {
        error = failed->second;
        return nullptr;
    }
    if (std::find(loadingTemplates.begin(), loadingTemplates.end(), path) != loadingTemplates.end()) {
        error = "template '" + path + "' contains itself";
        return nullptr;
    }
    std::string file = path + ".json";
    std::shared_ptr<const nlohmann::json> json = ReadDocument(file, error);
    if (json == nullptr) {
        failedTemplates[path] = error;
        return nullptr;
    }
    loadingTemplates.push_back(path);
    ObjectTreeReader reader(engine, this, FullPath(file));
    std::unique_ptr<WorldObject> tree = reader.ReadTree(*json);
    loadingTemplates.pop_back();
    if (tree == nullptr) {
        error = "template '" + path + "' holds no object";
        failedTemplates[path] = error;
        return nullptr;
    }
    WorldObject* raw = tree.get();
    templates[path] = std::move(tree);
    return raw;
}

std::shared_ptr<const AssetLoad> ContentLibrary::LoadAssetAsync(std::type_index type,
                                                                const std::string& path) {
    auto load = std::make_shared<AssetLoad>();
    load->type = type;
    load->path = path;
    asyncLoads.push_back(load);
    return load;
}

void ContentLibrary::OnFrameEnd(Engine&) {
    // Taking the list out first lets a loader queue further loads without disturbing this loop;
    // those wait for the next OnFrameEnd.
    std::vector<std::shared_ptr<AssetLoad>> due = std::move(asyncLoads);
    asyncLoads.clear();
    for (const auto& load : due) {
        std::string error;
        load->asset = LoadAsset(load->type, load->path, error);
        if (load->asset == nullptr) {
            ReportError(error);
        }
        // Marked done on failure as well, so that waiters are released; a null asset tells them
        // that the load failed.
        load->done.MarkDone();
    }
}

TemplateRef ContentLibrary::Template(const std::string& path) {
    std::string error;
    WorldObject* tree = LoadTemplate(path, error);
    if (tree == nullptr) {
        ReportError(error);
        return {path, nullptr};
    }
    return {path, tree};
}

// If a library is already installed, it is returned unchanged and def is ignored.
ContentLibrary* InstallContent(Engine& engine, ContentDef def) {
    if (ContentLibrary* existing = ContentOf(engine); existing != nullptr) {
        return existing;
    }
    return engine.AddSystem(std::make_unique<ContentLibrary>(engine, std::move(def)));
}

ContentLibrary* ContentOf(Engine& engine) {
    return engine.GetSystem<ContentLibrary>();
}

} // namespace lantern
