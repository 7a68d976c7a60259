#pragma once

#include "ui/framework/BaseUIComp.h"
#include "ui/framework/UILayer.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

// What a screen is opened with: values of mixed kinds (integers, enumeration values as
// integers, callbacks), which each screen reads in its own order.
using UIParams = std::vector<std::any>;

// The base of every screen. The screen manager shows a screen and then calls Init on every
// open; a screen hides itself with Close when it is done and stays cached for the next open.
class BaseUIMenu : public BaseUIComp {
public:
    static void Describe(TypeBuilder<BaseUIMenu>& type);
    // The layer the screen lives in; set on each screen template.
    lantern::UILayer UILayer = lantern::UILayer::Menu;
    // The name the manager opened the screen under. It is set after the first Init returns,
    // so Init must not rely on it during the first open.
    std::string UIID;

    // Prepares the screen for showing. `initParams` may be absent, empty or hold the values
    // that the screen defines.
    virtual void Init(const std::optional<UIParams>& initParams) {}
    // Hides the screen; the manager's records are left alone.
    virtual void Close();
    // The device's back action; nothing reacts to it yet.
    virtual void OnBackClick() {}
};

} // namespace lantern
