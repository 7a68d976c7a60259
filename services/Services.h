#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <typeindex>
#include <vector>

namespace lantern {

class Engine;
class PreferenceStore;
class WorldObject;

// The one way from game code to the long-lived services: the screens, saved progress, the skin
// catalogue, adverts, sound and preferences; and, for the screens, the level's match controller
// and the skin shop its slots select through.
// Each service shows itself under its own name as a static `Ins` (a ServiceRef, which holds
// nothing and asks here), so a rule reads `DynamicDataController::Ins->CurLevel()`.
//
// Who is found here, for a type T:
//   a stand-in put in T's place for a while (ServiceStandIn): a headless match answers the
//   screens itself, a test records them;
//   else the first entry that is a T: the start-up scene's single instances, from their
//   creation on (ClaimSingleInstance), the level's match controller while it is enabled and
//   the skin shop once it has started (Register / Release).
// Entries are handles, so a removed service is simply no longer found. The state is the
// process's, as a single instance is: one engine plays the game at a time. Main thread only.
class Services {
public:
    // The stand-in for T, else the entry that is a T; nullptr when neither is up.
    template <class T> static T* Find();

    // The rule of the long-lived services: the first T to claim is found from then on and its
    // object's root is kept alive across scene loads; a later copy (a scene that holds one too)
    // removes `removeOnCopy` at the end of the frame, is never found and must do no start-up
    // work. True for the service that holds the place.
    template <class T> static bool ClaimSingleInstance(T& service, WorldObject& removeOnCopy);
    // Makes `service` the T that is found, in place of any earlier one; kept alive by nobody.
    template <class T> static void Register(T& service);
    // `service` is no longer found; another T is left alone.
    static void Release(const Component& service);

    // The store the game's saved values live in. An engine set up without one gets a store in
    // memory, with one error line, so the services still run (and nothing is kept).
    static PreferenceStore& Preferences(Engine& engine);

private:
    template <class T> friend class ServiceStandIn;

    struct StandIn {
        std::type_index type;
        void* service;
    };

    template <class T> static T* FindEntry();
    static bool Claim(Component& service, const Component* holder, WorldObject& removeOnCopy);
    static void Replace(Component& service, bool (*isSameKind)(const Component&));
    static std::vector<Ref<Component>>& Entries();
    static std::vector<StandIn>& StandIns();
};

// A service's static `Ins`: whatever Services finds for T at the moment of asking. It keeps
// nothing, so it never names a service that has gone.
template <class T> class ServiceRef {
public:
    T* Get() const { return Services::Find<T>(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};

// Puts `standIn` in the place of service T for as long as this guard lives; the latest stand-in
// wins. The stand-in is not owned and must outlive the guard.
template <class T> class ServiceStandIn {
public:
    explicit ServiceStandIn(T& standIn) : standIn(&standIn) {
        Services::StandIns().push_back({typeid(T), static_cast<void*>(&standIn)});
    }
    ~ServiceStandIn() {
        std::vector<Services::StandIn>& standIns = Services::StandIns();
        for (auto it = standIns.begin(); it != standIns.end(); ++it) {
            if (it->type == typeid(T) && it->service == static_cast<void*>(standIn)) {
                standIns.erase(it);
                return;
            }
        }
    }
    ServiceStandIn(const ServiceStandIn&) = delete;
    ServiceStandIn& operator=(const ServiceStandIn&) = delete;

private:
    T* standIn;
};

template <class T> T* Services::Find() {
    const std::vector<StandIn>& standIns = StandIns();
    for (auto it = standIns.rbegin(); it != standIns.rend(); ++it) {
        if (it->type == typeid(T)) {
            return static_cast<T*>(it->service);
        }
    }
    return FindEntry<T>();
}

template <class T> T* Services::FindEntry() {
    for (const Ref<Component>& entry : Entries()) {
        if (T* service = dynamic_cast<T*>(entry.Get()); service != nullptr) {
            return service;
        }
    }
    return nullptr;
}

template <class T> bool Services::ClaimSingleInstance(T& service, WorldObject& removeOnCopy) {
    return Claim(service, FindEntry<T>(), removeOnCopy);
}

template <class T> void Services::Register(T& service) {
    Replace(service, [](const Component& entry) { return dynamic_cast<const T*>(&entry) != nullptr; });
}

} // namespace lantern
