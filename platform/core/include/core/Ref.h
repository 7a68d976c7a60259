#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace lantern {

class Entity;

// A slot index plus a generation. Index 0 is never used, so a zero handle is null;
// a slot's generation grows each time its entity dies, so an old handle stops matching.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    bool operator==(const HandleId&) const = default;
};

// The process-wide table that turns handles into live entities. Main thread only.
class HandleTable {
public:
    static HandleId Register(Entity* entity);
    static void Release(HandleId id);
    // Inline: every handle look-up comes here, hundreds of thousands of times a match.
    static Entity* Resolve(HandleId id) {
        const std::vector<Slot>& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.entity : nullptr;
    }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    // Made on first use, so that it exists before any entity, whichever file makes one first.
    // Slot 0 stays empty so that index 0 can mean null.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots{Slot{}};
        return slots;
    }
    static std::vector<uint32_t>& FreeIndices();
};

// Everything a handle can name: objects and components.
class Entity {
public:
    Entity() : id(HandleTable::Register(this)) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { HandleTable::Release(id); }

    HandleId Id() const { return id; }

private:
    HandleId id;
};

// A weak handle to an object or component. It never owns; once its target is removed it
// reads as empty, so holding one past the target's life is safe.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target != nullptr ? static_cast<const Entity*>(target)->Id() : HandleId{}) {}
    Ref(T& target) : Ref(&target) {}

    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Entity* entity = HandleTable::Resolve(id);
        return entity != nullptr ? static_cast<T*>(entity) : nullptr;
    }
    bool IsValid() const { return HandleTable::Resolve(id) != nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    HandleId Id() const { return id; }

    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    HandleId id;
};

// A handle of a base type turned into a handle of a derived type, or empty when the
// target is not of that type.
template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace lantern
