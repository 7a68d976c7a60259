#include "core/WorldObject.h"

#include "core/Engine.h"

#include <algorithm>

namespace lantern {

WorldObject::WorldObject(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}

WorldObject::~WorldObject() {
    // Children first, then components, so that nothing outlives what it is attached to.
    children.clear();
    components.clear();
}

void WorldObject::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer >= LAYER_COUNT) {
        engine.GetLog().Error("Object '" + name + "': layer " + std::to_string(newLayer) +
                              " is outside 0 to 31; the layer stays " + std::to_string(layer));
        return;
    }
    layer = newLayer;
    if (watchers > 0) {
        for (const auto& component : components) {
            if (component->watchingObject) {
                component->OnObjectLayerChanged();
            }
        }
    }
}

void WorldObject::CountWatchers(int delta) {
    watchers += delta;
    watchersBelow += delta;
    AddWatchersAbove(delta);
}

void WorldObject::AddWatchersAbove(int delta) {
    for (WorldObject* walk = parent; walk != nullptr; walk = walk->parent) {
        walk->watchersBelow += delta;
    }
}

void WorldObject::TellWatchersMoved() {
    // A moving character is told of at every step: stop at the last watcher, and walk the
    // children only when some watch below.
    int left = watchers;
    for (size_t i = 0; left > 0 && i < components.size(); ++i) {
        if (components[i]->watchingObject) {
            --left;
            components[i]->OnObjectMoved();
        }
    }
    if (watchersBelow == watchers) {
        return;
    }
    for (const auto& child : children) {
        if (child->watchersBelow > 0) {
            child->TellWatchersMoved();
        }
    }
}

// The engine hears only about a change in the effective state. Switching on a child of an inactive
// parent records the child's own switch, but activeInWorld stays false and no notification goes
// out.
void WorldObject::SetActive(bool active) {
    if (ownActive == active) {
        return;
    }
    bool wasActive = activeInWorld;
    ownActive = active;
    RefreshActiveInWorld(parent != nullptr ? parent->activeInWorld : !dormant);
    if (!dormant && wasActive != activeInWorld) {
        engine.OnObjectActivationChanged(*this, activeInWorld);
    }
}

// Hands its own result down as the next level's parentActive, so one inactive object silences its
// whole subtree. The descendants' own switches are not touched, so they regain their earlier state
// when it is switched on again.
void WorldObject::RefreshActiveInWorld(bool parentActive) {
    activeInWorld = parentActive && ownActive && !dormant;
    for (auto& child : children) {
        child->RefreshActiveInWorld(activeInWorld);
    }
}

WorldObject* WorldObject::Root() {
    WorldObject* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return root;
}

void WorldObject::SetParent(WorldObject* newParent, bool keepWorldPlacement) {
    if (removed || (newParent != nullptr && newParent->removed)) {
        // Objects on their way out stay where they are, so their removal frees them.
        return;
    }
    if (newParent == parent || newParent == this ||
        (newParent != nullptr && newParent->IsDescendantOf(*this))) {
        if (newParent == parent) {
            MoveToLastSibling();
        }
        return;
    }
    // A stored tree and the live world never share objects: a live object under a stored parent
    // would stop running unnoticed, a stored one among live objects would never be created.
    bool newParentDormant = newParent != nullptr && newParent->dormant;
    const char* refusal = nullptr;
    if (dormant && parent == nullptr) {
        refusal = "is the root of a stored tree, which belongs to whoever made it";
    } else if (newParentDormant != dormant) {
        refusal = dormant ? "cannot move out of its stored tree" : "cannot move into a stored tree";
    }
    if (refusal != nullptr) {
        engine.GetLog().Error("Object '" + PathInTree() + "' " + refusal + "; make a copy there with Spawn");
        return;
    }
    Vec3 worldPosition = transform.Position();
    Quat worldRotation = transform.Rotation();
    Vec3 worldScale = transform.WorldScale();
    bool wasActive = activeInWorld;

    std::unique_ptr<WorldObject> self = engine.Detach(*this);
    if (self == nullptr) {
        return;
    }
    if (newParent != nullptr) {
        parent = newParent;
        AddWatchersAbove(watchersBelow);
        newParent->children.push_back(std::move(self));
    } else {
        parent = nullptr;
        engine.roots.push_back(std::move(self));
    }

    if (keepWorldPlacement) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        Vec3 parentScale = parent != nullptr ? parent->transform.WorldScale() : Vec3::One();
        auto safeDivide = [](float value, float by) { return by != 0 ? value / by : value; };
        transform.SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                                 safeDivide(worldScale.y, parentScale.y),
                                 safeDivide(worldScale.z, parentScale.z)});
    }
    // A new parent is a new world placement even when the local one stays.
    transform.Touch();
    RefreshActiveInWorld(parent != nullptr ? parent->activeInWorld : !dormant);
    if (!dormant && wasActive != activeInWorld) {
        engine.OnObjectActivationChanged(*this, activeInWorld);
    }
}

WorldObject* WorldObject::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return children[index].get();
}

// Matches the part before the first slash against direct children and recurses with the rest, so
// "a/b/c" looks for "a" and then "b/c" below it. Siblings may share a name: if the rest is not
// found under the first match, the search goes on to the next one.
WorldObject* WorldObject::FindChild(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name == first && !child->removed) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            if (WorldObject* found = child->FindChild(path.substr(slash + 1)); found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

int WorldObject::SiblingIndex() const {
    const auto& siblings = parent != nullptr ? parent->children : engine.roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void WorldObject::SetSiblingIndex(int index) {
    auto& siblings = parent != nullptr ? parent->children : engine.roots;
    int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    // The index is the final position, counted after the object has been taken out. With A B C D,
    // moving A to 2 leaves B C D and then gives B C A D. The list holds at least this object, so
    // the upper bound is never below 0.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<WorldObject> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

void WorldObject::MoveToLastSibling() {
    const auto& siblings = parent != nullptr ? parent->children : engine.roots;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

// An object does not count as its own descendant, which is why SetParent tests for itself
// separately.
bool WorldObject::IsDescendantOf(const WorldObject& ancestor) const {
    for (const WorldObject* walk = parent; walk != nullptr; walk = walk->parent) {
        if (walk == &ancestor) {
            return true;
        }
    }
    return false;
}

WorldObject* WorldObject::CreateDormantChild(std::string childName) {
    if (!dormant) {
        return nullptr;
    }
    auto child = std::make_unique<WorldObject>(engine, std::move(childName));
    child->parent = this;
    WorldObject* raw = child.get();
    children.push_back(std::move(child));
    return raw;
}

// Takes only the root of a stored tree. Since the child is passed by value, a refused one is
// destroyed along with its subtree when the call ends.
WorldObject* WorldObject::AddDormantChild(std::unique_ptr<WorldObject> child) {
    if (!dormant || child == nullptr || !child->dormant || child->parent != nullptr) {
        return nullptr;
    }
    child->parent = this;
    WorldObject* raw = child.get();
    children.push_back(std::move(child));
    return raw;
}

// The component must not be null. Its owner is set and it is in the list before the engine is
// told, so the engine sees it fully attached.
Component* WorldObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    if (!dormant) {
        engine.OnComponentAdded(*raw);
    }
    return raw;
}

std::string WorldObject::PathInTree() const {
    return parent != nullptr ? parent->PathInTree() + "/" + name : name;
}

} // namespace lantern
