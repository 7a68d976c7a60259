#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "data/SkinDatabase.h"
#include "services/Services.h"

#include <memory>
#include <string>

namespace lantern {

template <class T> class TypeBuilder;

class ContentLibrary;

// The single, long-lived holder of the skin catalogue: loads the content asset
// "SkinDatabase" asynchronously once at start-up and keeps it for the run.
class StaticDataController : public Component {
public:
    static void Describe(TypeBuilder<StaticDataController>& type);
    // The catalogue's asset name in the content folder.
    static inline const std::string SKIN_DATABASE_ASSET = "SkinDatabase";

    // The live instance; empty when there is none.
    static constexpr ServiceRef<StaticDataController> Ins{};

    // The catalogue once loaded; an empty one when the content has none.
    std::shared_ptr<lantern::SkinDatabase> SkinDatabase;
    // False until the load has finished, then true for the rest of the run.
    bool IsLoadData = false;

    // The loaded catalogue of the live instance, or nullptr before it has loaded (or
    // without an instance).
    static const lantern::SkinDatabase* Catalogue();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine LoadCatalogue();
    // Whether the content holds the catalogue file; a name that could be several files is
    // reported.
    bool HasCatalogue(const ContentLibrary& content) const;

    // A second copy removes itself and does no start-up work.
    bool isDuplicate = false;
};

} // namespace lantern
