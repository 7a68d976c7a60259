#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace lantern {

class Engine;

// An object of the world: a name, a tag, a layer, an active flag, a placement, ordered
// children and components. Objects are owned by the engine (roots) or by their parent;
// game code holds Ref<WorldObject> handles, never owning pointers.
class WorldObject : public Entity {
public:
    static constexpr int LAYER_COUNT = 32;

    WorldObject(Engine& engine, std::string name);
    ~WorldObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool CompareTag(std::string_view other) const { return tag == other; }
    int Layer() const { return layer; }
    // [Limit: 0 to 31] other values are refused with an error line.
    void SetLayer(int newLayer);

    bool OwnActive() const { return ownActive; }
    bool ActiveInWorld() const { return activeInWorld; }
    void SetActive(bool active);

    // Kept objects survive scene loads. Only roots are kept; marking a child keeps its root.
    bool IsKeptAlive() const { return keepAlive; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    WorldObject* Parent() const { return parent; }
    WorldObject* Root();
    // Moves this object under `newParent` (nullptr: a root), last among its siblings.
    // With keepWorldPlacement the world position, rotation and scale stay as they were.
    // Refused with an error line between a stored (dormant) tree and the live world, and for
    // a stored root.
    void SetParent(WorldObject* newParent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    WorldObject* Child(int index) const;
    // The first child with this name; "A/B" walks down one name at a time.
    WorldObject* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    // [Limit: clamped to 0 .. sibling count - 1]
    void SetSiblingIndex(int index);
    void MoveToLastSibling();
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const WorldObject& ancestor) const;
    // Builds a stored (dormant) tree: a new last child. Refused on live objects.
    WorldObject* CreateDormantChild(std::string childName);
    // Adds a dormant tree as the last child of this dormant object. Refused on live objects.
    WorldObject* AddDormantChild(std::unique_ptr<WorldObject> child);

    template <class T> T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> T* FindComponentInTree(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponentsInTree(bool includeInactive = false) const;
    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component* ComponentAt(int index) const { return components[index].get(); }

    Engine& GetEngine() const { return engine; }
    // A template's stored tree: it exists, but nothing in it runs.
    bool IsDormant() const { return dormant; }
    std::string PathInTree() const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    void RefreshActiveInWorld(bool parentActive);
    // Adds `delta` to the watchers counted on this object and on each object above it.
    void CountWatchers(int delta);
    // Adds `delta` to the watchers counted below each object above this one: the watchers of a
    // subtree join or leave the chain above it with its root.
    void AddWatchersAbove(int delta);
    // Tells every watching component on this object and below it that its placement changed;
    // subtrees without watchers are not walked.
    void TellWatchersMoved();

    Engine& engine;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool ownActive = true;
    bool activeInWorld = false;
    bool keepAlive = false;
    bool dormant = true;
    bool removed = false;
    // Components watching this object (Component::WatchObject), and watching this object or
    // any object below it.
    int watchers = 0;
    int watchersBelow = 0;
    Transform transform{*this};
    WorldObject* parent = nullptr;
    std::vector<std::unique_ptr<WorldObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T> T* WorldObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T> T* WorldObject::GetComponent() const {
    for (const auto& component : components) {
        if (component->removed) {
            continue;
        }
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type, so only its own type matches: comparing type
            // identities is far cheaper than a cast that searches each component's bases, and
            // the interface looks its canvases and rectangles up many times a frame.
            const Component& held = *component;
            if (typeid(held) == typeid(T)) {
                return static_cast<T*>(component.get());
            }
        } else if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> T* WorldObject::FindComponentInTree(bool includeInactive) const {
    if (!includeInactive && !activeInWorld && !dormant) {
        return nullptr;
    }
    if (T* own = GetComponent<T>(); own != nullptr) {
        return own;
    }
    for (const auto& child : children) {
        if (T* found = child->FindComponentInTree<T>(includeInactive); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> WorldObject::FindComponentsInTree(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInWorld && !dormant) {
        return found;
    }
    for (const auto& component : components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->removed) {
            found.push_back(typed);
        }
    }
    for (const auto& child : children) {
        std::vector<T*> below = child->FindComponentsInTree<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace lantern
