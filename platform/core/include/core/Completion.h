#pragma once

#include <memory>

namespace lantern {

// Something that finishes once: a tween, a routine, a load. Copies share one state, so the
// producer keeps one copy to mark it done and hands others to whoever waits.
class Completion {
public:
    Completion() : state(std::make_shared<bool>(false)) {}

    void MarkDone() { *state = true; }
    bool IsDone() const { return *state; }

private:
    std::shared_ptr<bool> state;
};

} // namespace lantern
