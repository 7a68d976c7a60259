#include "core/Engine.h"

#include <algorithm>

namespace lantern {

namespace {

// Every object of a tree, parents before children, in sibling order.
void CollectTree(WorldObject& object, std::vector<WorldObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectTree(*object.Child(i), out);
    }
}

// Every component of a tree, as handles, so callbacks that remove things are safe.
std::vector<Ref<Component>> ComponentsOfTree(WorldObject& root) {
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

} // namespace

Engine::Engine(EngineDef def) : random(def.seed) {
    if (def.logSink != nullptr) {
        log.SetSink(def.logSink);
    }
}

Engine::~Engine() {
    shuttingDown = true;
    PutSystemsInPhaseOrder();
    for (auto& system : systems) {
        system->OnShutdown(*this);
    }
    RemoveSceneObjects();
    for (auto& root : roots) {
        root->keepAlive = false;
    }
    RemoveSceneObjects();
    ProcessRemovals();
    // Whatever removal callbacks created goes without callbacks: the world is ending.
    roots.clear();
    systems.clear();
    systemLookups.clear();
}

// --- objects ---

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
    for (WorldObject* walk = parent; walk != nullptr; walk = walk->parent) {
        walk->watchersBelow += root->watchersBelow;
    }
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
    // The watchers below leave the chain above with the object.
    for (WorldObject* walk = object.parent; walk != nullptr; walk = walk->parent) {
        walk->watchersBelow -= object.watchersBelow;
    }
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

// --- lifecycle ---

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

// --- removal ---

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

// --- delayed calls ---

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

// --- frames ---

void Engine::RunStarts() {
    // Starting may add components (and so more starts); loop over a moving list.
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> queue = std::move(startQueue);
        startQueue.clear();
        for (const Ref<Component>& handle : queue) {
            Component* component = handle.Get();
            if (component == nullptr || component->removed || component->started) {
                continue;
            }
            if (!component->IsActiveAndEnabled()) {
                // Started later, when it is enabled again.
                continue;
            }
            component->started = true;
            component->stepping = component->enabledNotified;
            component->OnStart();
        }
    }
}

void Engine::RunPhysicsStep() {
    time.SetInPhysicsStep(true);
    size_t count = frameList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = frameList[i];
        if (component != nullptr && component->stepping && component->takesPhysicsSteps) {
            component->OnPhysicsStep();
            UnlistIfIdle(*component);
        }
    }
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnPhysicsStep(*this);
    }
    time.SetInPhysicsStep(false);
    RunStarts();
}

void Engine::RunFrameSteps() {
    size_t count = frameList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = frameList[i];
        if (component != nullptr && component->stepping && component->takesFrames) {
            component->OnFrame();
            UnlistIfIdle(*component);
        }
    }
}

void Engine::SetSuspended(SuspendReason reason, bool suspended) {
    bool wasSuspended = IsSuspended();
    if (suspended) {
        suspendReasons |= ReasonBit(reason);
    } else {
        suspendReasons &= ~ReasonBit(reason);
    }
    if (wasSuspended == IsSuspended()) {
        return;
    }
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnSuspendedChanged(*this, IsSuspended());
    }
}

void Engine::PutSystemsInPhaseOrder() {
    if (systemsInPhaseOrder) {
        return;
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const std::unique_ptr<EngineSystem>& a, const std::unique_ptr<EngineSystem>& b) {
                         return a->Phase() < b->Phase();
                     });
    systemsInPhaseOrder = true;
    systemLookups.clear();
}

void Engine::Tick(float unscaledSeconds) {
    PutSystemsInPhaseOrder();
    if (IsSuspended()) {
        // The device clock moved, the game's did not: nothing of it may notice the pause.
        float realSeconds = std::max(0.0f, unscaledSeconds);
        for (size_t i = 0; i < systems.size(); ++i) {
            systems[i]->OnSuspendedFrame(*this, realSeconds);
        }
        ProcessRemovals();
        return;
    }
    int steps = time.Advance(unscaledSeconds);
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnFrameBegin(*this);
    }
    RunStarts();
    for (int step = 0; step < steps; ++step) {
        RunPhysicsStep();
    }
    RunStarts();
    RunFrameSteps();
    routines.ResumeDue();
    RunDelayedCalls();
    RunDelayedRemovals();
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnFrameEnd(*this);
    }
    ProcessRemovals();
    // Swapped with a list kept between frames, so that a steady frame allocates nothing;
    // actions asked for while these run wait for the next frame's end.
    runningActions.swap(endOfFrameActions);
    for (auto& action : runningActions) {
        action();
    }
    runningActions.clear();
    ProcessRemovals();
    CompactFrameList();
}

} // namespace lantern
