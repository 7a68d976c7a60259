#include "core/Engine.h"

#include <algorithm>

namespace lantern {

void Engine::Invoke(Component& component, std::string_view name, float delaySeconds) {
    delayedCalls.push_back({&component, std::string(name),
                            Time::WaitEnd(time.ScaledTime(), std::max(0.0f, delaySeconds)),
                            time.FrameCount()});
}

void Engine::CancelInvoke(const Component& component, std::string_view name) {
    auto matches = [&](const DelayedCall& call) {
        return call.component.Get() == &component && (name.empty() || call.name == name);
    };
    std::erase_if(delayedCalls, matches);
    for (DelayedCall& call : dueCalls) {
        if (matches(call)) {
            call.component = nullptr;
        }
    }
}

bool Engine::IsInvoking(const Component& component, std::string_view name) const {
    auto matches = [&](const DelayedCall& call) {
        return call.component.Get() == &component && call.name == name;
    };
    return std::any_of(delayedCalls.begin(), delayedCalls.end(), matches) ||
           std::any_of(dueCalls.begin(), dueCalls.end(), matches);
}

void Engine::CallMethod(Component& component, const std::string& name) {
    const TypeInfo* type = types.FindFor(component);
    const MethodInfo* method = type != nullptr ? types.FindMethod(*type, name) : nullptr;
    if (method == nullptr) {
        log.Error("Delayed call of '" + name + "' on object '" + component.Object().Name() +
                  "': its component type has no operation registered under that name");
        return;
    }
    method->call(component);
}

void Engine::RunDelayedCalls() {
    dueCalls.clear();
    std::erase_if(delayedCalls, [&](DelayedCall& call) {
        bool isDue = time.FrameCount() > call.frame && time.ScaledTime() >= call.due;
        if (isDue || !call.component.IsValid()) {
            if (isDue) {
                dueCalls.push_back(std::move(call));
            }
            return true;
        }
        return false;
    });
    // Calls may invoke more (those wait for a later frame) or cancel ones due now.
    for (size_t i = 0; i < dueCalls.size(); ++i) {
        Component* component = dueCalls[i].component.Get();
        dueCalls[i].component = nullptr;
        if (component != nullptr && !component->removed) {
            CallMethod(*component, dueCalls[i].name);
        }
    }
    dueCalls.clear();
}

} // namespace lantern
