#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lantern {

// Parsed content files kept across engines, so that a process that builds one engine after
// another on the same content folder (a batch of headless matches) reads and parses each file
// once. The documents are never changed after they are kept, so every engine sees what a
// fresh reading would give, as long as nobody edits the content folder while the process runs;
// that is why an engine uses a shelf only when its maker hands it one.
class DocumentShelf {
public:
    // The document kept for the file at `fullPath` (its path on disk), or nullptr.
    std::shared_ptr<const nlohmann::json> Find(const std::string& fullPath) const;
    // Keeps `document` as the file's parsed text. Only documents that read without error.
    void Keep(const std::string& fullPath, std::shared_ptr<const nlohmann::json> document);

private:
    // Scene files may be read on a loader's thread.
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> documents;
};

} // namespace lantern
