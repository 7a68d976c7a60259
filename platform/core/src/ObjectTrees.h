#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "core/WorldObject.h"

#include <vector>

namespace lantern {

// Every object of a tree, parents before children, in sibling order.
inline void CollectTree(WorldObject& object, std::vector<WorldObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectTree(*object.Child(i), out);
    }
}

// Every component of a tree, as handles, so callbacks that remove things are safe.
inline std::vector<Ref<Component>> ComponentsOfTree(WorldObject& root) {
    std::vector<WorldObject*> objects;
    CollectTree(root, objects);
    std::vector<Ref<Component>> components;
    for (WorldObject* object : objects) {
        for (int i = 0; i < object->ComponentCount(); ++i) {
            components.emplace_back(object->ComponentAt(i));
        }
    }
    return components;
}

} // namespace lantern
