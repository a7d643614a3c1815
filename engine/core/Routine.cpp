/*
 * Connects coroutines to the current scheduler. A wait awaiter records its condition in the
 * routine's promise and queues the routine, while awaiting another routine starts it as a child.
 * The scheduler later reads the promise to decide when to resume.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // The exception ends here, so this flag is how the scheduler knows to stop the waiting parents
    // too.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto* s = RoutineScheduler::Current();
    // Without a scheduler the child is dropped before its body runs, and false lets the parent
    // continue at once.
    if (!s) {
        child.destroy();
        return false;
    }
    return s->StartChild(parent, child);
}

namespace detail {
bool WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    // The frame phase resumes only routines with an older frame number, so even a zero-second wait
    // begun in frame 10 lasts until frame 11 or later.
    p.frame = Time::frameCount;
    switch (kind) {
    case WaitKind::ScaledTime: p.until = Time::time + amount; break;
    case WaitKind::RealTime: p.until = Time::realtimeSinceStartup + amount; break;
    case WaitKind::Predicate: p.predicate = std::move(predicate); break;
    default: break;
    }
    // Comes after the promise is filled in, since Suspend picks the queue from the wait kind.
    if (auto* s = RoutineScheduler::Current()) s->Suspend(h);
    return true;
}
} // namespace detail

detail::WaitAwaiter WaitForSeconds(float s) { return {WaitKind::ScaledTime, s, {}}; }
detail::WaitAwaiter WaitForSecondsRealtime(float s) { return {WaitKind::RealTime, s, {}}; }
detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return {WaitKind::Predicate, 0, std::move(p)}; }
detail::WaitAwaiter WaitWhile(std::function<bool()> p) {
    return {WaitKind::Predicate, 0, [p = std::move(p)] { return !p(); }};
}

} // namespace engine
