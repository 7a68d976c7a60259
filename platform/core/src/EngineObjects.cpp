#include "core/Engine.h"

#include "ObjectTrees.h"

namespace lantern {

WorldObject* Engine::CreateObject(std::string name, WorldObject* parent) {
    auto object = CreateDormantObject(std::move(name));
    return Adopt(std::move(object), parent);
}

std::unique_ptr<WorldObject> Engine::CreateDormantObject(std::string name) {
    return std::make_unique<WorldObject>(*this, std::move(name));
}

WorldObject* Engine::Adopt(std::unique_ptr<WorldObject> dormantRoot, WorldObject* parent) {
    return AdoptPlaced(std::move(dormantRoot), SpawnPlacement{.parent = parent});
}

WorldObject* Engine::AdoptPlaced(std::unique_ptr<WorldObject> dormantRoot, const SpawnPlacement& placement) {
    WorldObject* root = Attach(std::move(dormantRoot), placement);
    if (root != nullptr && !root->dormant && root->activeInWorld) {
        Activate(*root);
    }
    return root;
}

void Engine::AdoptAll(std::vector<std::unique_ptr<WorldObject>> dormantRoots) {
    std::vector<Ref<WorldObject>> attached;
    for (auto& root : dormantRoots) {
        if (WorldObject* live = Attach(std::move(root), {}); live != nullptr) {
            attached.emplace_back(live);
        }
    }
    // Creation of one tree may remove or deactivate a later one before its turn.
    for (const Ref<WorldObject>& handle : attached) {
        if (WorldObject* root = handle.Get(); root != nullptr && !root->removed && root->activeInWorld) {
            Activate(*root);
        }
    }
}

WorldObject* Engine::Attach(std::unique_ptr<WorldObject> dormantRoot, const SpawnPlacement& placement) {
    if (dormantRoot == nullptr) {
        return nullptr;
    }
    WorldObject* root = dormantRoot.get();
    WorldObject* parent = placement.parent;
    if (parent == nullptr || !parent->dormant) {
        std::vector<WorldObject*> tree;
        CollectTree(*root, tree);
        for (WorldObject* object : tree) {
            object->dormant = false;
        }
    }
    root->parent = parent;
    root->AddWatchersAbove(root->watchersBelow);
    if (parent != nullptr) {
        // Under a dormant parent it joins that stored tree, and comes to life with it.
        parent->children.push_back(std::move(dormantRoot));
    } else {
        roots.push_back(std::move(dormantRoot));
    }
    if (placement.position) {
        root->transform.SetPosition(*placement.position);
    }
    if (placement.rotation) {
        root->transform.SetRotation(*placement.rotation);
    }
    if (!root->dormant) {
        root->RefreshActiveInWorld(parent != nullptr ? parent->activeInWorld : true);
    }
    return root;
}

std::unique_ptr<WorldObject> Engine::CopyTree(const WorldObject& source) {
    RemapTable remap;
    std::vector<std::pair<const Component*, Component*>> copiedComponents;

    // First every object and component, so references anywhere in the tree can be remapped.
    std::function<std::unique_ptr<WorldObject>(const WorldObject&)> copyObject =
        [&](const WorldObject& from) -> std::unique_ptr<WorldObject> {
        auto to = CreateDormantObject(from.Name());
        to->tag = from.tag;
        to->layer = from.layer;
        to->ownActive = from.ownActive;
        to->transform.SetLocalPosition(from.transform.LocalPosition());
        to->transform.SetLocalRotation(from.transform.LocalRotation());
        to->transform.SetLocalScale(from.transform.LocalScale());
        remap.Add(from.Id(), to.get());
        for (const auto& component : from.components) {
            if (component->removed) {
                continue;
            }
            const TypeInfo* type = types.FindFor(*component);
            if (type == nullptr || !type->create) {
                log.Error("Copy of '" + from.PathInTree() +
                          "': a component of an unregistered type was left out");
                continue;
            }
            Component* copy = to->AddComponent(type->create());
            copy->enabled = component->enabled;
            remap.Add(component->Id(), copy);
            copiedComponents.push_back({component.get(), copy});
        }
        for (const auto& child : from.children) {
            if (child->removed) {
                continue;
            }
            std::unique_ptr<WorldObject> childCopy = copyObject(*child);
            childCopy->parent = to.get();
            to->children.push_back(std::move(childCopy));
        }
        return to;
    };
    std::unique_ptr<WorldObject> root = copyObject(source);

    for (const auto& [from, to] : copiedComponents) {
        types.CopyFields(*types.FindFor(*from), *from, *to, remap);
    }
    return root;
}

WorldObject* Engine::Spawn(const WorldObject& source, WorldObject* parent) {
    return Spawn(source, SpawnPlacement{.parent = parent});
}

WorldObject* Engine::Spawn(const TemplateRef& source, WorldObject* parent) {
    return Spawn(source, SpawnPlacement{.parent = parent});
}

WorldObject* Engine::Spawn(const WorldObject& source, const SpawnPlacement& placement) {
    return AdoptPlaced(CopyTree(source), placement);
}

WorldObject* Engine::Spawn(const TemplateRef& source, const SpawnPlacement& placement) {
    WorldObject* root = source.root.Get();
    if (root == nullptr) {
        log.Error("Cannot copy template '" + source.path + "': it is not loaded");
        return nullptr;
    }
    return Spawn(*root, placement);
}

std::unique_ptr<WorldObject> Engine::Detach(WorldObject& object) {
    object.AddWatchersAbove(-object.watchersBelow);
    auto& siblings = object.parent != nullptr ? object.parent->children : roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &object) {
            std::unique_ptr<WorldObject> taken = std::move(siblings[i]);
            siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
            return taken;
        }
    }
    return nullptr;
}

void Engine::MarkKeepAlive(WorldObject* object) {
    if (object != nullptr) {
        object->Root()->keepAlive = true;
    }
}

void Engine::RemoveSceneObjects() {
    std::vector<Ref<WorldObject>> doomed;
    for (const auto& root : roots) {
        if (!root->keepAlive) {
            doomed.emplace_back(root.get());
        }
    }
    for (const Ref<WorldObject>& object : doomed) {
        if (WorldObject* live = object.Get(); live != nullptr) {
            RemoveObjectNow(*live);
        }
    }
}

void Engine::RunAtEndOfFrame(std::function<void()> action) {
    endOfFrameActions.push_back(std::move(action));
}

WorldObject* Engine::FindActive(WorldObject& object, const std::function<bool(const WorldObject&)>& matches) {
    // An inactive object's whole subtree is inactive too.
    if (!object.activeInWorld || object.removed) {
        return nullptr;
    }
    if (matches(object)) {
        return &object;
    }
    for (const auto& child : object.children) {
        if (WorldObject* found = FindActive(*child, matches); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

WorldObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& root : roots) {
        if (WorldObject* found =
                FindActive(*root, [tag](const WorldObject& object) { return object.tag == tag; })) {
            return found;
        }
    }
    return nullptr;
}

WorldObject* Engine::FindByName(std::string_view name) const {
    for (const auto& root : roots) {
        if (WorldObject* found =
                FindActive(*root, [name](const WorldObject& object) { return object.name == name; })) {
            return found;
        }
    }
    return nullptr;
}

} // namespace lantern
