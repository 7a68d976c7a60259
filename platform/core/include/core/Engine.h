#pragma once

#include "core/Component.h"
#include "core/EngineSystem.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Routine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace lantern {

// Where a new copy goes: under `parent` (or a root), at a world position and rotation (the
// source's own placement where left out). The copy is there before its creation runs.
struct SpawnPlacement {
    WorldObject* parent = nullptr;
    std::optional<Vec3> position = std::nullopt;
    std::optional<Quat> rotation = std::nullopt;
};

// Why the game is stopped; any one of them stops it, and it goes on once none is left.
enum class SuspendReason {
    FullScreenAdvert, // an interstitial or rewarded video covers the screen
    Minimised,        // the window is minimised (on a phone: the app is in the background)
    FocusLost,        // the window lost the focus it had
};

struct EngineDef {
    uint32_t seed = 1;
    // Not owned; nullptr writes to standard error.
    LogSink* logSink = nullptr;
};

// The world: every live object, the frame loop and its clocks, routines, delayed calls and
// removals, and the systems that serve components. One per running game (or test).
class Engine {
public:
    explicit Engine(EngineDef def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- objects ---
    // A live object, active, under `parent` (or a root), last among its siblings.
    WorldObject* CreateObject(std::string name, WorldObject* parent = nullptr);
    // An object that belongs to no world yet: nothing of it runs until it is adopted.
    std::unique_ptr<WorldObject> CreateDormantObject(std::string name);
    // Brings a dormant tree to life under `parent` (or as a root): creation for the whole
    // tree runs inside this call. Under a dormant parent it joins that stored tree instead.
    WorldObject* Adopt(std::unique_ptr<WorldObject> dormantRoot, WorldObject* parent = nullptr);
    // Brings several dormant trees to life as roots, in their order, in two phases: first every
    // object of every tree joins the world, where look-ups by tag, name or type find it; then
    // creation runs over the trees in order. So a creation-time look-up finds objects of trees
    // that come later. A scene's objects come to life this way.
    void AdoptAll(std::vector<std::unique_ptr<WorldObject>> dormantRoots);
    // A live copy of a tree (a stored template or a live object) under `parent`, with
    // references inside the tree pointing into the copy.
    WorldObject* Spawn(const WorldObject& source, WorldObject* parent = nullptr);
    WorldObject* Spawn(const TemplateRef& source, WorldObject* parent = nullptr);
    // The same, placed before its creation runs: engine.Spawn(coin, {.parent = level,
    // .position = spot}). Position and rotation are in world space.
    WorldObject* Spawn(const WorldObject& source, const SpawnPlacement& placement);
    WorldObject* Spawn(const TemplateRef& source, const SpawnPlacement& placement);
    // A dormant copy of a tree.
    std::unique_ptr<WorldObject> CopyTree(const WorldObject& source);

    // [Units: s of scaled time, Limit: >= 0] removes the object at the end of the frame in
    // which the delay has passed (0: this frame).
    void Destroy(WorldObject* object, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    // Keeps the object's root alive across scene loads.
    void MarkKeepAlive(WorldObject* object);
    // Removes, at once, every root object not kept alive. Call it only between frames or at
    // the end of a frame (RunAtEndOfFrame); scene loading does.
    void RemoveSceneObjects();
    // Runs `action` at the end of the current frame, after removals.
    void RunAtEndOfFrame(std::function<void()> action);

    int RootCount() const { return static_cast<int>(roots.size()); }
    WorldObject* RootAt(int index) const { return roots[index].get(); }
    // The first active object with the tag, in hierarchy order.
    WorldObject* FindWithTag(std::string_view tag) const;
    WorldObject* FindByName(std::string_view name) const;
    // The first component of type T that is enabled on an active object.
    template <class T> T* FindFirst() const;
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;

    // --- frames ---
    // [Units: s, Limit: >= 0] runs one frame of the given measured length:
    //  1. systems' frame begin, phase by phase (FramePhase: services, input, simulation,
    //     animation, cameras, interface, drawing);
    //  2. starts due, then each fixed step: components' physics steps, then systems';
    //  3. starts due, components' frame steps, routines, delayed calls, delayed removals;
    //  4. systems' frame end, phase by phase;
    //  5. removals, then end-of-frame actions (and the removals they ask for).
    // While suspended, none of that: no game time passes, no component steps, and only the
    // systems' suspended-frame call runs, phase by phase, with the measured length.
    void Tick(float unscaledSeconds);
    // Stops or lets go on the game for one reason; effective from the next frame. Systems
    // hear of every change between stopped and running (sound pauses and resumes).
    void SetSuspended(SuspendReason reason, bool suspended);
    bool IsSuspended() const { return suspendReasons != 0; }
    bool IsSuspendedFor(SuspendReason reason) const { return (suspendReasons & ReasonBit(reason)) != 0; }
    Time& GetTime() { return time; }
    Random& GetRandom() { return random; }
    Log& GetLog() { return log; }
    TypeRegistry& Types() { return types; }
    RoutineScheduler& Routines() { return routines; }

    // --- the picture ---
    // Whether anything draws the world for someone to see: false headless, where work whose
    // only effect is the picture (posing an animated model's drawn parts, tweens of looks only)
    // is left out, while everything a rule can observe runs as ever. The render module sets it
    // from its backend when it is installed; true until then.
    bool IsDrawn() const { return drawn; }
    void SetDrawn(bool isDrawn) { drawn = isDrawn; }

    // --- systems ---
    // Runs in its phase (FramePhase) from the next frame on; within a phase, systems keep the
    // order in which they were added.
    template <class T> T* AddSystem(std::unique_ptr<T> system);
    template <class T> T* GetSystem() const;

    // --- delayed calls ---
    void Invoke(Component& component, std::string_view name, float delaySeconds);
    void CancelInvoke(const Component& component, std::string_view name);
    bool IsInvoking(const Component& component, std::string_view name) const;

    // Called by objects and components; not for game code.
    void OnObjectActivationChanged(WorldObject& object, bool nowActive);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

private:
    friend class WorldObject;

    // `due` is the scaled clock reading from which it runs (Time::WaitEnd).
    struct DelayedCall {
        Ref<Component> component;
        std::string name;
        double due;
        uint64_t frame;
    };
    struct DelayedRemoval {
        Ref<WorldObject> object;
        Ref<Component> component;
        double due;
    };

    // Puts a dormant tree in its place and marks it live without creating anything, or joins it
    // to a stored tree when the parent is one.
    WorldObject* Attach(std::unique_ptr<WorldObject> dormantRoot, const SpawnPlacement& placement);
    WorldObject* AdoptPlaced(std::unique_ptr<WorldObject> dormantRoot, const SpawnPlacement& placement);
    static unsigned ReasonBit(SuspendReason reason) { return 1u << static_cast<unsigned>(reason); }
    void PutSystemsInPhaseOrder();
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void Activate(WorldObject& object);
    void Deactivate(WorldObject& object);
    void RunStarts();
    void RunPhysicsStep();
    void RunFrameSteps();
    void RunDelayedCalls();
    void RunDelayedRemovals();
    void ProcessRemovals();
    void RemoveObjectNow(WorldObject& object);
    void RemoveComponentNow(Component& component);
    void Unlist(Component& component);
    void UnlistIfIdle(Component& component);
    void CompactFrameList();
    void CallMethod(Component& component, const std::string& name);
    // The first active object of the tree, parents before children, that `matches` accepts.
    static WorldObject* FindActive(WorldObject& object,
                                   const std::function<bool(const WorldObject&)>& matches);
    std::unique_ptr<WorldObject> Detach(WorldObject& object);

    Log log;
    Time time;
    Random random;
    TypeRegistry types{log};
    RoutineScheduler routines{time, log};
    std::vector<std::unique_ptr<EngineSystem>> systems;
    // GetSystem's answers by type, the first of `systems` in their order that is one (or
    // nullptr), so that a component asking every frame does not cast its way along the list
    // each time. Forgotten whenever the list grows or is reordered.
    struct SystemLookup {
        std::type_index type;
        void* system;
    };
    mutable std::vector<SystemLookup> systemLookups;
    std::vector<std::unique_ptr<WorldObject>> roots;
    std::vector<Component*> frameList;
    bool frameListHasHoles = false;
    std::vector<Ref<Component>> startQueue;
    std::vector<DelayedCall> delayedCalls;
    // The calls being made this frame; a call that runs empties its component, and so does
    // CancelInvoke on one that has not run yet.
    std::vector<DelayedCall> dueCalls;
    std::vector<DelayedRemoval> delayedRemovals;
    std::vector<Ref<WorldObject>> pendingObjectRemovals;
    std::vector<Ref<Component>> pendingComponentRemovals;
    std::vector<std::function<void()>> endOfFrameActions;
    std::vector<std::function<void()>> runningActions;
    bool shuttingDown = false;
    bool drawn = true;
    unsigned suspendReasons = 0;
    bool systemsInPhaseOrder = true;
};

template <class T> T* Engine::FindFirst() const {
    for (const auto& root : roots) {
        if (T* found = root->FindComponentInTree<T>(false); found != nullptr) {
            // FindComponentInTree also finds disabled components; skip those.
            if (found->IsEnabled()) {
                return found;
            }
            for (T* candidate : root->FindComponentsInTree<T>(false)) {
                if (candidate->IsEnabled()) {
                    return candidate;
                }
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> Engine::FindAll(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots) {
        std::vector<T*> below = root->FindComponentsInTree<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T> T* Engine::AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    // Appended, so that a system added from inside another's hook does not shift the list
    // being walked; the next frame puts it in its phase.
    systems.push_back(std::move(system));
    systemsInPhaseOrder = false;
    systemLookups.clear();
    return raw;
}

template <class T> T* Engine::GetSystem() const {
    const std::type_index type = typeid(T);
    for (const SystemLookup& known : systemLookups) {
        if (known.type == type) {
            return static_cast<T*>(known.system);
        }
    }
    T* found = nullptr;
    for (const auto& system : systems) {
        if (auto* typed = dynamic_cast<T*>(system.get()); typed != nullptr) {
            found = typed;
            break;
        }
    }
    systemLookups.push_back({type, found});
    return found;
}

} // namespace lantern
