#include "core/Engine.h"

#include "ObjectTrees.h"

namespace lantern {

void Engine::OnComponentAdded(Component& component) {
    if (component.owner->activeInWorld) {
        CreateComponent(component);
    }
}

void Engine::OnComponentEnabledChanged(Component& component) {
    if (!component.created || !component.owner->activeInWorld || component.removed) {
        return;
    }
    if (component.enabled) {
        EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

void Engine::CreateComponent(Component& component) {
    if (component.created || component.removed) {
        return;
    }
    component.created = true;
    component.frameSlot = static_cast<int>(frameList.size());
    frameList.push_back(&component);
    Ref<Component> alive(&component);
    component.OnCreate();
    if (alive.IsValid() && component.IsActiveAndEnabled() && !component.removed) {
        EnableComponent(component);
    }
}

void Engine::EnableComponent(Component& component) {
    if (component.enabledNotified) {
        return;
    }
    component.enabledNotified = true;
    component.stepping = component.started;
    if (!component.started) {
        startQueue.emplace_back(&component);
    }
    component.OnEnable();
}

void Engine::DisableComponent(Component& component) {
    if (!component.enabledNotified) {
        return;
    }
    component.enabledNotified = false;
    component.stepping = false;
    component.OnDisable();
}

void Engine::Activate(WorldObject& root) {
    for (const Ref<Component>& handle : ComponentsOfTree(root)) {
        Component* component = handle.Get();
        if (component == nullptr || component->removed || !component->owner->activeInWorld) {
            continue;
        }
        if (!component->created) {
            CreateComponent(*component);
        } else if (component->enabled) {
            EnableComponent(*component);
        }
    }
}

void Engine::Deactivate(WorldObject& root) {
    for (const Ref<Component>& handle : ComponentsOfTree(root)) {
        Component* component = handle.Get();
        if (component == nullptr || component->owner->activeInWorld) {
            continue;
        }
        routines.StopAllOwnedBy(component);
        if (component->created) {
            DisableComponent(*component);
        }
    }
}

void Engine::OnObjectActivationChanged(WorldObject& object, bool nowActive) {
    if (nowActive) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

} // namespace lantern
