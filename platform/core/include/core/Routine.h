#pragma once

#include "core/Completion.h"
#include "core/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace lantern {

class Component;
class Log;
class RoutineScheduler;
class Time;

// What a suspended routine waits for before its next step.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, UnscaledSeconds, Condition, Completion };

    Kind kind = Kind::NextFrame;
    // The clock reading from which a timed wait is over (Time::WaitEnd).
    double until = 0;
    uint64_t suspendedFrame = 0;
    std::function<bool()> condition;
    lantern::Completion completion;
};

// A lambda that captures state, seen as the first thing a coroutine receives. A coroutine
// written as such a lambda keeps only a reference to the lambda object, which is gone once
// the statement that started it ends: its captures dangle from its first wait on. A lambda
// without captures has no state to lose, and a component's member routine keeps its
// component, which outlives its routines.
template <class T>
concept CapturingLambda = std::is_class_v<T> && !std::is_empty_v<T> && requires {
    &T::operator();
}
&&!std::is_base_of_v<Component, T>;

// The return type of a routine: a member coroutine of a component that waits with
// co_await WaitSeconds(1), NextFrame() and the like. Started with Component::StartRoutine.
// What a routine needs goes in by parameter (copied into the routine) or as a member of
// its component; a lambda with captures is refused at compile time.
class Routine {
public:
    struct promise_type {
        promise_type() = default;
        template <class First, class... Rest> explicit promise_type(First&, Rest&...) {
            static_assert(!CapturingLambda<std::remove_cvref_t<First>>,
                          "a routine written as a lambda with captures would read them after they are "
                          "gone; make it a member routine of the component, or pass what it needs as "
                          "parameters of a lambda without captures");
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait;
        std::exception_ptr failure;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) {
            handle.destroy();
        }
    }

    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() {
        Handle taken = handle;
        handle = nullptr;
        return taken;
    }

private:
    Handle handle;
};

// A weak handle to a started routine. Stopping through it twice, or after the routine
// ended, is safe.
class RoutineHandle {
public:
    struct Control {
        bool ended = false;
        bool stopRequested = false;
        lantern::Completion completion;
    };

    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Control> control) : control(std::move(control)) {}

    bool IsEmpty() const { return control.expired(); }
    // True while the routine can still take steps.
    bool IsRunning() const;
    // Done when the routine ended, by finishing or by being stopped.
    lantern::Completion Completion() const;
    std::shared_ptr<Control> Lock() const { return control.lock(); }

private:
    std::weak_ptr<Control> control;
};

// Runs every started routine: resumes each one whose wait is over, once per frame, in the
// order the routines were started.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time(time), log(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step at once; the owner's deactivation or removal ends it.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    // Resumes every routine whose wait ended; called once per frame.
    void ResumeDue();
    int RunningCount() const;

    double ScaledNow() const;
    double UnscaledNow() const;
    uint64_t FrameNow() const;

private:
    struct Entry {
        const Component* owner;
        Routine::Handle handle;
        std::shared_ptr<RoutineHandle::Control> control;
        bool running = false;
    };

    bool IsDue(const Entry& entry) const;
    void Step(Entry& entry);
    void End(Entry& entry);
    void Compact();

    const Time& time;
    Log& log;
    std::vector<std::unique_ptr<Entry>> entries;
    int resumeDepth = 0;
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// [Units: s of scaled time] co_await WaitSeconds(1): frozen while the time scale is 0.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// [Units: s of unscaled time] runs on while the game is paused.
struct WaitUnscaledSeconds {
    explicit WaitUnscaledSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Polls the condition once per frame, from the next frame on, and resumes when it is true.
// The awaiters that hold members have constructors: awaiting a temporary that was
// aggregate-initialised destroys its members twice with some compilers (GCC 12).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass that finds the completion done (a tween, a load, a routine):
// the same frame's pass when it was marked earlier in that frame, but never in the frame the wait began.
struct WaitFor {
    explicit WaitFor(Completion completion) : completion(std::move(completion)) {}
    Completion completion;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

} // namespace lantern
