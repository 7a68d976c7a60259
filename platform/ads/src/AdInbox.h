#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lantern {

// Hands work from whatever thread a network or presenter reports on to the main thread:
// any thread posts, the main thread runs what was posted, in order, once per frame.
class AdInbox {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before this call; work posted while it runs waits for the
    // next call, so a report that causes another report cannot loop within one frame.
    void RunPosted();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

} // namespace lantern
