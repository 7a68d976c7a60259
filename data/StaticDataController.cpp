#include "data/StaticDataController.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace lantern {

const SkinDatabase* StaticDataController::Catalogue() {
    StaticDataController* instance = Ins.Get();
    if (instance == nullptr || !instance->IsLoadData) {
        return nullptr;
    }
    return instance->SkinDatabase.get();
}

void StaticDataController::OnCreate() {
    isDuplicate = !Services::ClaimSingleInstance(*this, Object());
}

void StaticDataController::OnStart() {
    if (!isDuplicate) {
        StartRoutine(LoadCatalogue());
    }
}

void StaticDataController::OnDestroy() {
    Services::Release(*this);
}

bool StaticDataController::HasCatalogue(const ContentLibrary& content) const {
    std::string problem;
    const std::string file = content.ResolveAssetPath(SKIN_DATABASE_ASSET, problem);
    if (!problem.empty()) {
        GetLog().Error(problem);
    }
    return !file.empty() && content.Exists(file);
}

Routine StaticDataController::LoadCatalogue() {
    ContentLibrary* content = ContentOf(GetEngine());
    std::shared_ptr<const AssetLoad> load;
    if (content != nullptr && HasCatalogue(*content)) {
        load = content->LoadAsync<lantern::SkinDatabase>(SKIN_DATABASE_ASSET);
        // The condition holds a plain pointer: some compilers destroy a co_await operand's
        // captures twice, and `load` keeps the request alive in this frame meanwhile.
        const AssetLoad* pending = load.get();
        co_await WaitUntil([pending] { return pending->IsDone(); });
        SkinDatabase = load->As<lantern::SkinDatabase>();
    }
    if (SkinDatabase == nullptr) {
        // Readers of the catalogue then find no skins instead of failing. A catalogue that is
        // there but unreadable has had its own error line.
        if (load == nullptr) {
            GetLog().Error("No skin catalogue '" + SKIN_DATABASE_ASSET +
                           "' in the content; playing with no skins");
        } else {
            GetLog().Info("Playing with no skins");
        }
        SkinDatabase = std::make_shared<lantern::SkinDatabase>();
    }
    IsLoadData = true;
}

void StaticDataController::Describe(TypeBuilder<StaticDataController>& type) {
    type.Name("StaticDataController")
        .State(&StaticDataController::SkinDatabase)
        .State(&StaticDataController::IsLoadData)
        .State(&StaticDataController::isDuplicate);
}

} // namespace lantern
