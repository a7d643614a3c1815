#pragma once
// Routines: time-spread behaviour written as C++20 coroutines returning `Routine`.
//
//   Routine Thrower::RunUp() {
//       co_await WaitForSeconds(0.2f);
//       while (!ready) co_await NextFrame();
//       co_await WaitUntil([this] { return released; });
//       co_await OtherRoutine();      // runs a nested routine to its end
//   }
//   handle = StartRoutine(RunUp());   // runs synchronously to the first suspension
//
// A routine belongs to the component that started it: it stops when that component's object is
// deactivated or destroyed (not when the component is merely disabled), by StopRoutine, or by
// StopAllRoutines of that component. A routine that is a member function of another component
// (A runs `StartRoutine(b->Walk())`) is owned by A but also ends when B is destroyed, since its
// body lives in B. A nested routine that does not run to its end (stopped, thrown out of) takes
// the routines waiting for it down too.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Component;

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t {
    None,          // runnable now (being started)
    NextFrame,     // the next frame's routine phase
    ScaledTime,    // game time reaches `until`
    RealTime,      // real time reaches `until`
    Predicate,     // predicate true at a routine phase
    EndOfFrame,    // after this frame's rendering
    FixedStep,     // after the next physics step
    Child,         // a nested routine finishes
};

class Routine {
public:
    struct promise_type {
        promise_type() = default;
        // A member-function routine: the compiler passes the object first. Remember it when it is
        // an engine object, so its destruction can end the routine.
        template <class Self, class... Rest>
        explicit promise_type(Self& self, Rest&...) {
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<Self>>) target = &self;
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;
        std::function<bool()> predicate;
        RoutineHandle self;
        const Object* target = nullptr;  // the object whose member function this routine is
        bool failed = false;             // ended by an exception
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return bool(handle_); }

    // `co_await child()` inside a routine runs the child as a nested routine of the same owner.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

// Scaled game seconds; frozen while the time scale is 0.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Real seconds; keeps running while the time scale is 0.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// The next frame's routine phase (also at time scale 0).
detail::WaitAwaiter NextFrame();
// After this frame's rendering, before the next frame's physics steps.
detail::WaitAwaiter EndOfFrame();
// After the next physics step; never resumes while the time scale is 0.
detail::WaitAwaiter NextFixedStep();
// Polled once per frame at the routine phase; resumes on the first poll that returns true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

} // namespace engine
