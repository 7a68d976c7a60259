#include "content/DocumentShelf.h"

#include <nlohmann/json.hpp>

namespace lantern {

std::shared_ptr<const nlohmann::json> DocumentShelf::Find(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto kept = documents.find(fullPath);
    return kept != documents.end() ? kept->second : nullptr;
}

void DocumentShelf::Keep(const std::string& fullPath, std::shared_ptr<const nlohmann::json> document) {
    std::lock_guard<std::mutex> lock(mutex);
    documents[fullPath] = std::move(document);
}

} // namespace lantern
