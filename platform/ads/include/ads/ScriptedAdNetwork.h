#pragma once

#include "ads/AdNetwork.h"

#include <array>
#include <string>

namespace lantern {

// A network for tests: loads end exactly when the test says, with the result it says.
class ScriptedAdNetwork : public AdNetwork {
public:
    void Load(AdKind kind, AdLoadDone done) override;

    bool IsLoading(AdKind kind) const;
    // How many loads of the kind were asked for so far.
    int LoadCount(AdKind kind) const { return Entry(kind).loads; }
    // End the pending load of the kind; false when none is pending. The mediation sees the
    // result in its next frame.
    bool Succeed(AdKind kind);
    bool Fail(AdKind kind, std::string reason = "no fill");

private:
    struct KindEntry {
        int loads = 0;
        AdLoadDone pending;
    };

    KindEntry& Entry(AdKind kind) { return entries[static_cast<int>(kind)]; }
    const KindEntry& Entry(AdKind kind) const { return entries[static_cast<int>(kind)]; }
    bool End(AdKind kind, AdLoadResult result);

    std::array<KindEntry, AD_KIND_COUNT> entries;
};

} // namespace lantern
