#include "core/Routine.h"

#include "core/Log.h"
#include "core/Time.h"

#include <algorithm>
#include <string>

namespace lantern {

bool RoutineHandle::IsRunning() const {
    std::shared_ptr<Control> locked = control.lock();
    return locked != nullptr && !locked->ended;
}

Completion RoutineHandle::Completion() const {
    std::shared_ptr<Control> locked = control.lock();
    if (locked != nullptr) {
        return locked->completion;
    }
    // The routine is long gone: it ended, so its completion is done.
    lantern::Completion done;
    done.MarkDone();
    return done;
}

// Unfinished routines are ended as well, so a completion held elsewhere still becomes done.
RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries) {
        End(*entry);
    }
}

double RoutineScheduler::ScaledNow() const {
    return time.ScaledTime();
}

double RoutineScheduler::UnscaledNow() const {
    return time.UnscaledTime();
}

uint64_t RoutineScheduler::FrameNow() const {
    return time.FrameCount();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->handle = routine.Release();
    // Must be set before the first step, because every await_suspend here reads the scheduler from
    // the promise.
    entry->handle.promise().scheduler = this;
    entry->control = std::make_shared<RoutineHandle::Control>();
    RoutineHandle result(entry->control);
    // The entry lives on the heap, so this pointer stays good if the first step starts more
    // routines and `entries` reallocates.
    Entry* raw = entry.get();
    entries.push_back(std::move(entry));
    Step(*raw);
    return result;
}

void RoutineScheduler::Step(Entry& entry) {
    if (entry.control->ended || entry.control->stopRequested) {
        End(entry);
        return;
    }
    // While this is set the coroutine is on the call stack, and Stop and StopAllOwnedBy only flag
    // it: destroying a coroutine that is not suspended is undefined.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    Routine::promise_type& promise = entry.handle.promise();
    if (promise.failure != nullptr) {
        // Rethrowing is how the message is got out of the stored exception. The failure is logged
        // and ends this routine only.
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& failure) {
            log.Error(std::string("A routine failed and ended: ") + failure.what());
        } catch (...) {
            log.Error("A routine failed and ended with an unknown error");
        }
        End(entry);
        return;
    }
    // A stop requested by the routine during its own step takes effect here, once it is suspended.
    if (entry.handle.done() || entry.control->stopRequested) {
        End(entry);
    }
}

// A repeated call changes nothing. The frame goes first, so the routine's locals are already
// destroyed when a waiter sees the completion done.
void RoutineScheduler::End(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
    if (!entry.control->ended) {
        entry.control->ended = true;
        entry.control->completion.MarkDone();
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    std::shared_ptr<RoutineHandle::Control> control = handle.Lock();
    if (control == nullptr || control->ended) {
        return;
    }
    control->stopRequested = true;
    for (auto& entry : entries) {
        if (entry->control == control && !entry->running) {
            End(*entry);
        }
    }
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    for (auto& entry : entries) {
        if (entry->owner == owner && !entry->control->ended) {
            entry->control->stopRequested = true;
            if (!entry->running) {
                End(*entry);
            }
        }
    }
    Compact();
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    // Holds back every kind of wait to a later frame: a zero-second wait begun on frame 10 resumes
    // on frame 11 at the earliest.
    if (time.FrameCount() <= wait.suspendedFrame) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::ScaledSeconds:
        return time.ScaledTime() >= wait.until;
    case RoutineWait::Kind::UnscaledSeconds:
        return time.UnscaledTime() >= wait.until;
    case RoutineWait::Kind::Condition:
        // An empty condition counts as met, so the routine does not wait forever.
        return !wait.condition || wait.condition();
    case RoutineWait::Kind::Completion:
        return wait.completion.IsDone();
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // While the depth is above zero, Compact leaves `entries` alone, which keeps the indices of
    // this loop valid when a routine stops others. A count, not a flag, also covers a pass begun
    // inside another.
    resumeDepth += 1;
    // Routines started during this pass take their first step inside Start and wait for
    // a later frame, so the pass covers only those that existed when it began.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];
        // A routine that is in the middle of its step must not be resumed again by a nested pass.
        if (entry.control->ended || entry.running) {
            continue;
        }
        if (entry.control->stopRequested) {
            End(entry);
            continue;
        }
        if (IsDue(entry)) {
            Step(entry);
        }
    }
    resumeDepth -= 1;
    Compact();
}

void RoutineScheduler::Compact() {
    if (resumeDepth > 0) {
        return;
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->control->ended; });
}

int RoutineScheduler::RunningCount() const {
    int count = 0;
    for (const auto& entry : entries) {
        count += entry->control->ended ? 0 : 1;
    }
    return count;
}

namespace {

RoutineWait& WaitOf(Routine::Handle handle) {
    return handle.promise().wait;
}

} // namespace

void NextFrame::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.suspendedFrame = handle.promise().scheduler->FrameNow();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::ScaledSeconds;
    // The deadline lies on the scaled clock, which advances by frame time multiplied by the time
    // scale: at scale 0.5, a 2-second wait lasts about 4 unscaled seconds.
    wait.until = Time::WaitEnd(handle.promise().scheduler->ScaledNow(), seconds);
    wait.suspendedFrame = handle.promise().scheduler->FrameNow();
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::UnscaledSeconds;
    wait.until = Time::WaitEnd(handle.promise().scheduler->UnscaledNow(), seconds);
    wait.suspendedFrame = handle.promise().scheduler->FrameNow();
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::Condition;
    // IsDue calls the condition first on a later frame, then once in each pass until it returns
    // true.
    wait.condition = condition;
    wait.suspendedFrame = handle.promise().scheduler->FrameNow();
}

void WaitFor::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::Completion;
    wait.completion = completion;
    wait.suspendedFrame = handle.promise().scheduler->FrameNow();
}

} // namespace lantern
