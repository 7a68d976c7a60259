#include "core/Event.h"

namespace lantern {

Subscription::Subscription(Subscription&& other) noexcept
    : list(std::move(other.list)), remove(other.remove), id(other.id) {
    other.Detach();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Unsubscribe();
        list = std::move(other.list);
        remove = other.remove;
        id = other.id;
        other.Detach();
    }
    return *this;
}

void Subscription::Detach() {
    list.reset();
    id = 0;
}

void Subscription::Unsubscribe() {
    std::shared_ptr<void> target = list.lock();
    if (target != nullptr && remove != nullptr) {
        remove(target.get(), id);
    }
    list.reset();
    id = 0;
}

} // namespace lantern
