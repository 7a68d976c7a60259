#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "services/Services.h"
#include "ui/framework/BaseUIMenu.h"
#include "ui/framework/ScreenService.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

// Loads named screens from the content folder on first use, keeps every one for the run,
// shows them in their layer ("Menu", "Popup", "Top" containers under "UI") and closes them.
// It sits on the object that is the interface's drawing surface and, as the surviving single
// instance, keeps its screens while gameplay scenes are replaced underneath. Game code reaches it
// as the screen service (ScreenService::Ins); its own Ins is for whoever needs the manager itself.
class CanvasManager : public Component, public ScreenService {
public:
    static void Describe(TypeBuilder<CanvasManager>& type);

    // The live instance; empty when there is none.
    static constexpr ServiceRef<CanvasManager> Ins{};

    // Whether this manager is the single instance that survives scene changes.
    bool dontDestroyOnLoad = false;

    // Screen name -> the screen made for it; entries are never removed.
    std::map<std::string, Ref<BaseUIMenu>> LoadedUI;
    // One list per layer: an entry per open, removed by CloseUI.
    std::vector<std::vector<Ref<BaseUIMenu>>> OpenedUI;
    // One container per layer, the parents of that layer's screens.
    std::vector<Ref<WorldObject>> UILayerParents;
    // The content path prefix of screen templates.
    std::string UIPath = "UI/";

    // Shows the screen `name`, making it from its template on first use, and calls its Init.
    // 99 puts it in front of its layer; any other value is its place among the layer's
    // screens. A name without a usable template is logged and leaves no trace; the result
    // is then nullptr.
    BaseUIMenu* OpenUI(const std::string& name, const std::optional<UIParams>& initParams,
                       int overrideChildIndex) override;
    // Closes a screen this manager opened; one that is not recorded as open is only logged.
    void CloseUI(BaseUIMenu& ui);
    // Closes the first open screen with this name, searching the layers in order.
    void CloseUI(const std::string& name) override;
    // The screen `name` when it has been made and is on screen now; otherwise nullptr.
    BaseUIMenu* ShownUI(const std::string& name) const;
    // Sets the template path, then opens the first screen.
    void Init(const std::string& firstOpenUI, const std::optional<UIParams>& initParams,
              const std::string& uiDataPath);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    WorldObject* CreateStretchedContainer(const std::string& name, WorldObject& parent);
    BaseUIMenu* CreateScreen(const std::string& name);
    void Order(BaseUIMenu& screen, int overrideChildIndex, bool fromCache);
    void RegisterInstance();
};

} // namespace lantern
