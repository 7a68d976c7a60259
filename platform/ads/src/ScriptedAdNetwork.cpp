/*
 * Holds one pending callback per kind, which Load stores and Succeed or Fail calls. A new Load
 * replaces a callback still pending.
 */
#include "ads/ScriptedAdNetwork.h"

namespace lantern {

void ScriptedAdNetwork::Load(AdKind kind, AdLoadDone done) {
    KindEntry& entry = Entry(kind);
    entry.loads += 1;
    entry.pending = std::move(done);
}

bool ScriptedAdNetwork::IsLoading(AdKind kind) const {
    return Entry(kind).pending != nullptr;
}

bool ScriptedAdNetwork::Succeed(AdKind kind) {
    return End(kind, AdLoadResult{true, ""});
}

bool ScriptedAdNetwork::Fail(AdKind kind, std::string reason) {
    return End(kind, AdLoadResult{false, std::move(reason)});
}

bool ScriptedAdNetwork::End(AdKind kind, AdLoadResult result) {
    AdLoadDone done = std::move(Entry(kind).pending);
    // Cleared before the call, so a Load made from inside it is kept; a moved-from function is not
    // certain to be empty.
    Entry(kind).pending = nullptr;
    if (done == nullptr) {
        return false;
    }
    done(std::move(result));
    return true;
}

} // namespace lantern
