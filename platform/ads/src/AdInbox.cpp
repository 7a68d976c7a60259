/*
 * Swaps the posted list out under the lock and runs it after unlocking, so that running work can
 * post again without a deadlock.
 */
#include "AdInbox.h"

namespace lantern {

void AdInbox::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    posted.push_back(std::move(work));
}

void AdInbox::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex);
        due.swap(posted);
    }
    for (auto& work : due) {
        work();
    }
}

} // namespace lantern
