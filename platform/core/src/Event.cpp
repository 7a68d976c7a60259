/*
 * Cancels through a weak pointer, so a destroyed list or a repeated call does nothing.
 */
#include "core/Event.h"

namespace lantern {

void Subscription::Unsubscribe() {
    std::shared_ptr<void> target = list.lock();
    if (target != nullptr && remove != nullptr) {
        remove(target.get(), id);
    }
    list.reset();
    id = 0;
}

} // namespace lantern
