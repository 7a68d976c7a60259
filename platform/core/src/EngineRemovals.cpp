#include "core/Engine.h"

#include "ObjectTrees.h"

#include <algorithm>

namespace lantern {

void Engine::Destroy(WorldObject* object, float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    if (delaySeconds > 0) {
        delayedRemovals.push_back({object, nullptr, Time::WaitEnd(time.ScaledTime(), delaySeconds)});
        return;
    }
    pendingObjectRemovals.emplace_back(object);
}

void Engine::Destroy(Component* component, float delaySeconds) {
    if (component == nullptr) {
        return;
    }
    if (delaySeconds > 0) {
        delayedRemovals.push_back({nullptr, component, Time::WaitEnd(time.ScaledTime(), delaySeconds)});
        return;
    }
    pendingComponentRemovals.emplace_back(component);
}

void Engine::Unlist(Component& component) {
    if (component.frameSlot >= 0 && component.frameSlot < static_cast<int>(frameList.size()) &&
        frameList[component.frameSlot] == &component) {
        frameList[component.frameSlot] = nullptr;
        frameListHasHoles = true;
    }
    component.frameSlot = -1;
}

void Engine::UnlistIfIdle(Component& component) {
    // Most components (renderers, colliders, sounds) use neither pass; once both base versions
    // have run, the per-frame list stops visiting them.
    if (!component.takesFrames && !component.takesPhysicsSteps) {
        Unlist(component);
    }
}

void Engine::RemoveComponentNow(Component& component) {
    if (component.removed) {
        return;
    }
    component.removed = true;
    routines.StopAllOwnedBy(&component);
    if (component.created) {
        DisableComponent(component);
        component.OnDestroy();
    }
    component.WatchObject(false);
    Unlist(component);
    WorldObject& owner = *component.owner;
    std::erase_if(owner.components,
                  [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
}

void Engine::RemoveObjectNow(WorldObject& object) {
    if (object.removed) {
        return;
    }
    std::vector<WorldObject*> tree;
    CollectTree(object, tree);
    for (WorldObject* member : tree) {
        member->removed = true;
    }
    std::vector<Ref<Component>> components = ComponentsOfTree(object);
    for (const Ref<Component>& handle : components) {
        if (Component* component = handle.Get(); component != nullptr) {
            component->removed = true;
            routines.StopAllOwnedBy(component);
            if (component->created) {
                DisableComponent(*component);
            }
        }
    }
    for (const Ref<Component>& handle : components) {
        if (Component* component = handle.Get(); component != nullptr) {
            if (component->created) {
                component->OnDestroy();
            }
            component->WatchObject(false);
            Unlist(*component);
        }
    }
    Ref<WorldObject> stillThere(&object);
    if (stillThere.IsValid()) {
        std::unique_ptr<WorldObject> taken = Detach(object);
        taken.reset();
    }
}

void Engine::ProcessRemovals() {
    // Removal callbacks may ask for more removals; keep going until none is left.
    while (!pendingObjectRemovals.empty() || !pendingComponentRemovals.empty()) {
        std::vector<Ref<Component>> components = std::move(pendingComponentRemovals);
        pendingComponentRemovals.clear();
        for (const Ref<Component>& handle : components) {
            if (Component* component = handle.Get(); component != nullptr) {
                RemoveComponentNow(*component);
            }
        }
        std::vector<Ref<WorldObject>> objects = std::move(pendingObjectRemovals);
        pendingObjectRemovals.clear();
        for (const Ref<WorldObject>& handle : objects) {
            if (WorldObject* object = handle.Get(); object != nullptr) {
                RemoveObjectNow(*object);
            }
        }
    }
}

void Engine::CompactFrameList() {
    if (!frameListHasHoles) {
        return;
    }
    std::erase(frameList, nullptr);
    for (size_t i = 0; i < frameList.size(); ++i) {
        frameList[i]->frameSlot = static_cast<int>(i);
    }
    frameListHasHoles = false;
}

void Engine::RunDelayedRemovals() {
    std::erase_if(delayedRemovals, [&](const DelayedRemoval& removal) {
        if (time.ScaledTime() < removal.due) {
            return false;
        }
        if (removal.object.IsValid()) {
            pendingObjectRemovals.push_back(removal.object);
        }
        if (removal.component.IsValid()) {
            pendingComponentRemovals.push_back(removal.component);
        }
        return true;
    });
}

} // namespace lantern
