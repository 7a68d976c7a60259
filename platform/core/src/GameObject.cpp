/*
 * Keeps the object tree: parents own their children, the engine owns the live roots, and the
 * parent pointer is a plain link back. SetActive and SetParent first bring the cached
 * activeInHierarchy flags up to date and then tell the engine, which runs the component callbacks.
 * Dormant trees go through the same structure without callbacks. Moving an object transfers its
 * owning pointer between lists, so its address and handles to it stay valid.
 */
#include "core/GameObject.h"

#include "core/Engine.h"

#include <algorithm>

namespace lantern {

GameObject::GameObject(Engine& engine, std::string name) : engine(engine), name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so that nothing outlives what it is attached to.
    children.clear();
    components.clear();
}

void GameObject::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer >= LAYER_COUNT) {
        engine.GetLog().Error("Object '" + name + "': layer " + std::to_string(newLayer) +
                              " is outside 0 to 31; the layer stays " + std::to_string(layer));
        return;
    }
    layer = newLayer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    // The engine is told when the effective state changes, not the object's own flag. Switching on
    // a child of an inactive parent changes activeSelf, while activeInHierarchy stays false and no
    // callback runs.
    bool wasActive = activeInHierarchy;
    activeSelf = active;
    RefreshActiveInHierarchy(parent != nullptr ? parent->activeInHierarchy : !dormant);
    if (!dormant && wasActive != activeInHierarchy) {
        engine.OnObjectActivationChanged(*this, activeInHierarchy);
    }
}

// Pushes the state down the tree without callbacks, so the flags are settled before the engine
// runs any.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf && !dormant;
    for (auto& child : children) {
        child->RefreshActiveInHierarchy(activeInHierarchy);
    }
}

GameObject* GameObject::Root() {
    GameObject* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return root;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement) {
    if (removed || (newParent != nullptr && newParent->removed)) {
        // Objects on their way out stay where they are, so their removal frees them.
        return;
    }
    // Moving under itself or a descendant would make a cycle that no list outside it owns, so it
    // is ignored. Naming the current parent just moves the object to the end.
    if (newParent == parent || newParent == this ||
        (newParent != nullptr && newParent->IsDescendantOf(*this))) {
        if (newParent == parent) {
            SetAsLastSibling();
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
        engine.GetLog().Error("Object '" + PathInTree() + "' " + refusal +
                              "; make a copy there with Instantiate");
        return;
    }
    // Read before the move, because these values depend on the old parent.
    Vec3 worldPosition = transform.Position();
    Quat worldRotation = transform.Rotation();
    Vec3 worldScale = transform.LossyScale();
    bool wasActive = activeInHierarchy;

    std::unique_ptr<GameObject> self = engine.Detach(*this);
    if (self == nullptr) {
        return;
    }
    if (newParent != nullptr) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        parent = nullptr;
        engine.roots.push_back(std::move(self));
    }

    // The parent link is already the new one, so the setters work out local values against it. For
    // scale, a world value of 6 under a parent of 2 gives a local 3; where the parent's scale is
    // 0, the world value is used as it is.
    if (keepWorldPlacement) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        Vec3 parentScale = parent != nullptr ? parent->transform.LossyScale() : Vec3::One();
        auto safeDivide = [](float value, float by) { return by != 0 ? value / by : value; };
        transform.SetLocalScale({safeDivide(worldScale.x, parentScale.x),
                                 safeDivide(worldScale.y, parentScale.y),
                                 safeDivide(worldScale.z, parentScale.z)});
    }
    // A new parent is a new world placement even when the local one stays.
    transform.Touch();
    RefreshActiveInHierarchy(parent != nullptr ? parent->activeInHierarchy : !dormant);
    // Moving between two active parents runs no callbacks; the components carry on.
    if (!dormant && wasActive != activeInHierarchy) {
        engine.OnObjectActivationChanged(*this, activeInHierarchy);
    }
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return children[index].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name == first && !child->removed) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            // If this child lacks the rest of the path, the search goes on to later siblings of
            // the same name. For "A/B" with two children called A, a B under the second is still
            // found.
            if (GameObject* found = child->FindChild(path.substr(slash + 1)); found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent != nullptr ? parent->children : engine.roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent != nullptr ? parent->children : engine.roots;
    int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    // The target is the final index, counted after the object is taken out. In A, B, C, D, moving
    // B to 2 leaves A, C, D and inserts B at 2, giving A, C, B, D.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<GameObject> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = parent != nullptr ? parent->children : engine.roots;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* walk = parent; walk != nullptr; walk = walk->parent) {
        if (walk == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::CreateDormantChild(std::string childName) {
    if (!dormant) {
        return nullptr;
    }
    auto child = std::make_unique<GameObject>(engine, std::move(childName));
    child->parent = this;
    GameObject* raw = child.get();
    children.push_back(std::move(child));
    return raw;
}

GameObject* GameObject::AddDormantChild(std::unique_ptr<GameObject> child) {
    // The child must be a parentless dormant root. On refusal the passed tree is freed, because
    // ownership came in with the argument.
    if (!dormant || child == nullptr || !child->dormant || child->parent != nullptr) {
        return nullptr;
    }
    child->parent = this;
    GameObject* raw = child.get();
    children.push_back(std::move(child));
    return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The component must not be null. Owner and list entry are set before the engine is told,
    // because OnCreate may run inside that call and look up its object or siblings. In a dormant
    // object the callbacks wait until the tree is adopted.
    raw->owner = this;
    components.push_back(std::move(component));
    if (!dormant) {
        engine.OnComponentAdded(*raw);
    }
    return raw;
}

std::string GameObject::PathInTree() const {
    return parent != nullptr ? parent->PathInTree() + "/" + name : name;
}

} // namespace lantern
