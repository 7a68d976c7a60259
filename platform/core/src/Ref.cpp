#include "core/Ref.h"

namespace lantern {

std::vector<uint32_t>& HandleTable::FreeIndices() {
    static std::vector<uint32_t> freeIndices;
    return freeIndices;
}

HandleId HandleTable::Register(Entity* entity) {
    std::vector<Slot>& slots = Slots();
    std::vector<uint32_t>& freeIndices = FreeIndices();
    uint32_t index;
    if (!freeIndices.empty()) {
        index = freeIndices.back();
        freeIndices.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    slots[index].entity = entity;
    return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
    std::vector<Slot>& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) {
        return;
    }
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation) {
        return;
    }
    slot.entity = nullptr;
    slot.generation += 1;
    FreeIndices().push_back(id.index);
}

} // namespace lantern
