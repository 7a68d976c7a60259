#include "ui/framework/CanvasManager.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "interface/UiRect.h"

#include <algorithm>

namespace lantern {

void CanvasManager::OnCreate() {
    // The containers come first, also on a copy that is about to remove itself.
    WorldObject* root = CreateStretchedContainer("UI", Object());
    for (const char* layerName : {"Menu", "Popup", "Top"}) {
        UILayerParents.push_back(CreateStretchedContainer(layerName, *root));
        OpenedUI.emplace_back();
    }
    RegisterInstance();
}

void CanvasManager::OnDestroy() {
    Services::Release(*this);
}

void CanvasManager::RegisterInstance() {
    if (!dontDestroyOnLoad) {
        Services::Register(*this);
        return;
    }
    Services::ClaimSingleInstance(*this, Object());
}

WorldObject* CanvasManager::CreateStretchedContainer(const std::string& name, WorldObject& parent) {
    WorldObject* container = GetEngine().CreateObject(name, &parent);
    container->AddComponent<UiRect>()->SetStretchAll();
    return container;
}

BaseUIMenu* CanvasManager::OpenUI(const std::string& name, const std::optional<UIParams>& initParams,
                                  int overrideChildIndex) {
    BaseUIMenu* screen = nullptr;
    if (auto cached = LoadedUI.find(name); cached != LoadedUI.end() && cached->second) {
        screen = cached->second.Get();
        screen->Object().SetActive(true);
        Order(*screen, overrideChildIndex, true);
        screen->Init(initParams);
    } else {
        screen = CreateScreen(name);
        if (screen == nullptr) {
            return nullptr;
        }
        LoadedUI[name] = screen;
        Order(*screen, overrideChildIndex, false);
        screen->Init(initParams);
        screen->UIID = name;
    }
    OpenedUI[static_cast<int>(screen->UILayer)].push_back(screen);
    return screen;
}

BaseUIMenu* CanvasManager::CreateScreen(const std::string& name) {
    const std::string path = UIPath + name;
    ContentLibrary* content = ContentOf(GetEngine());
    if (content == nullptr) {
        GetLog().Error("Cannot open UI " + name + ": no content library is installed");
        return nullptr;
    }
    std::string error;
    WorldObject* stored = content->LoadTemplate(path, error);
    if (stored == nullptr) {
        GetLog().Error("Cannot open UI " + name + ": " + error);
        return nullptr;
    }
    const BaseUIMenu* storedScreen = stored->GetComponent<BaseUIMenu>();
    if (storedScreen == nullptr) {
        GetLog().Error("Cannot open UI " + name + ": template '" + path + "' has no screen component");
        return nullptr;
    }
    if (!IsUILayer(storedScreen->UILayer)) {
        GetLog().Error("Cannot open UI " + name + ": template '" + path + "' names layer " +
                       std::to_string(static_cast<int>(storedScreen->UILayer)) + ", outside 0 to 2");
        return nullptr;
    }
    WorldObject* parent = UILayerParents[static_cast<int>(storedScreen->UILayer)].Get();
    WorldObject* copy = GetEngine().Spawn(*stored, parent);
    copy->SetActive(true);
    return copy->GetComponent<BaseUIMenu>();
}

void CanvasManager::Order(BaseUIMenu& screen, int overrideChildIndex, bool fromCache) {
    if (overrideChildIndex == IN_FRONT) {
        screen.Object().MoveToLastSibling();
        return;
    }
    screen.Object().SetSiblingIndex(overrideChildIndex);
    GetLog().Info(fromCache ? "OverrideIndex" : "OverrideIndex " + std::to_string(overrideChildIndex));
}

void CanvasManager::CloseUI(BaseUIMenu& ui) {
    const int layer = static_cast<int>(ui.UILayer);
    if (IsUILayer(ui.UILayer) && layer < static_cast<int>(OpenedUI.size())) {
        std::vector<Ref<BaseUIMenu>>& opened = OpenedUI[layer];
        auto found = std::find(opened.begin(), opened.end(), Ref<BaseUIMenu>(&ui));
        if (found != opened.end()) {
            ui.Close();
            // Close may have opened or closed other screens: find the record again.
            auto again = std::find(opened.begin(), opened.end(), Ref<BaseUIMenu>(&ui));
            if (again != opened.end()) {
                opened.erase(again);
            }
            return;
        }
    }
    GetLog().Error("No Opened UI Name " + ui.UIID);
}

BaseUIMenu* CanvasManager::ShownUI(const std::string& name) const {
    auto found = LoadedUI.find(name);
    if (found == LoadedUI.end() || !found->second || !found->second->Object().ActiveInWorld()) {
        return nullptr;
    }
    return found->second.Get();
}

void CanvasManager::CloseUI(const std::string& name) {
    for (const std::vector<Ref<BaseUIMenu>>& opened : OpenedUI) {
        for (const Ref<BaseUIMenu>& entry : opened) {
            if (BaseUIMenu* screen = entry.Get(); screen != nullptr && screen->UIID == name) {
                CloseUI(*screen);
                return;
            }
        }
    }
    GetLog().Error("No Opened UI Name " + name);
}

void CanvasManager::Init(const std::string& firstOpenUI, const std::optional<UIParams>& initParams,
                         const std::string& uiDataPath) {
    UIPath = uiDataPath;
    OpenUI(firstOpenUI, initParams, IN_FRONT);
}

void CanvasManager::Describe(TypeBuilder<CanvasManager>& type) {
    type.Name("CanvasManager")
        .Interface<ScreenService>()
        .Field("dontDestroyOnLoad", &CanvasManager::dontDestroyOnLoad)
        .State(&CanvasManager::LoadedUI)
        .State(&CanvasManager::OpenedUI)
        .State(&CanvasManager::UILayerParents)
        .State(&CanvasManager::UIPath);
}

} // namespace lantern
