/*
 * Gives out handles that pair a slot index with a generation, so a handle to a released entity
 * resolves to null even after its slot is reused. All calls share one table, whose slots are
 * recycled but never removed.
 */
#include "core/Ref.h"

#include <vector>

namespace lantern {

namespace {

struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
};

struct Table {
    // Slot 0 stays empty so that index 0 can mean null.
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeIndices;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

HandleId HandleTable::Register(Entity* entity) {
    Table& table = TheTable();
    uint32_t index;
    if (!table.freeIndices.empty()) {
        index = table.freeIndices.back();
        table.freeIndices.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    }
    table.slots[index].entity = entity;
    return {index, table.slots[index].generation};
}

void HandleTable::Release(HandleId id) {
    Table& table = TheTable();
    if (id.index == 0 || id.index >= table.slots.size()) {
        return;
    }
    Slot& slot = table.slots[id.index];
    // A second release of the same handle stops here, so an index cannot enter the free list
    // twice.
    if (slot.generation != id.generation) {
        return;
    }
    slot.entity = nullptr;
    // After handle {3, 1} is released, slot 3 moves to generation 2, and the next entity there
    // gets {3, 2}.
    slot.generation += 1;
    table.freeIndices.push_back(id.index);
}

Entity* HandleTable::Resolve(HandleId id) {
    Table& table = TheTable();
    if (id.index == 0 || id.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
}

} // namespace lantern
