#pragma once

#include "ui/framework/ScreenService.h"

#include <functional>
#include <string>
#include <vector>

namespace lantern {

// A screen request as it was made.
struct ScreenRequest {
    std::string name;
    UIParams params;
    int overrideChildIndex;
};

// A screen service that shows nothing and keeps every request, in order, for tests of the rules
// that open screens. Put it in the screen manager's place with a ServiceStandIn.
class RecordingScreens : public ScreenService {
public:
    BaseUIMenu* OpenUI(const std::string& name, const std::optional<UIParams>& initParams,
                       int overrideChildIndex) override {
        opened.push_back({name, initParams.value_or(UIParams{}), overrideChildIndex});
        if (onOpen) {
            onOpen(opened.back());
        }
        return nullptr;
    }
    void CloseUI(const std::string& name) override { closed.push_back(name); }

    std::vector<ScreenRequest> opened;
    std::vector<std::string> closed;
    // Called with each request once it is recorded, while the caller waits.
    std::function<void(const ScreenRequest&)> onOpen;
};

} // namespace lantern
