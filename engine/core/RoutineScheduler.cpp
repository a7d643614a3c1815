#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;

// Same words as an exception thrown out of a routine's body (see Routine.cpp).
void LogRoutineException() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}
} // namespace

RoutineScheduler::RoutineScheduler() : previous_(g_current) {
    entries_.resize(1);  // slot 0 is the empty handle
    g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (g_current == this) g_current = previous_;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

uint32_t RoutineScheduler::Allocate(Component* owner, Routine::Handle h) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back({});
    }
    Entry& e = entries_[slot];
    e.handle = h;
    e.owner = owner;
    e.ownerRaw = owner;
    const Object* target = h.promise().target;
    e.target = (target && target != static_cast<const Object*>(owner)) ? target : nullptr;
    if (e.target) ++targeted_;
    e.parent = e.child = 0;
    e.live = true;
    e.running = e.stopRequested = false;
    h.promise().self = RoutineHandle{slot, e.generation};
    h.promise().wait = WaitKind::None;
    ++running_;
    return slot;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) {
    if (h.slot == 0 || h.slot >= entries_.size()) return nullptr;
    Entry& e = entries_[h.slot];
    return (e.live && e.generation == h.generation) ? &e : nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) const {
    return const_cast<RoutineScheduler*>(this)->Find(h);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    Routine::Handle h = routine.Release();
    uint32_t slot = Allocate(owner, h);
    RoutineHandle handle{slot, entries_[slot].generation};
    Resume(slot);
    return handle;
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    RoutineHandle ph = parent.promise().self;
    Entry* pe = Find(ph);
    if (!pe) {
        child.destroy();
        return false;
    }
    uint32_t cslot = Allocate(pe->ownerRaw, child);
    pe = &entries_[ph.slot];  // Allocate may have moved the table
    entries_[cslot].parent = ph.slot;
    pe->child = cslot;
    parent.promise().wait = WaitKind::Child;
    Resume(cslot);
    // A child that finished synchronously lets the parent continue at once.
    Entry* again = Find(ph);
    if (!again || again->stopRequested) return true;  // stopped meanwhile: stay suspended, freed on return
    return parent.promise().wait == WaitKind::Child;    // false: the child is done, go on at once
}

void RoutineScheduler::Resume(uint32_t slot) {
    Entry& e = entries_[slot];
    Routine::Handle h = e.handle;
    h.promise().wait = WaitKind::None;
    e.running = true;
    h.resume();
    Entry& after = entries_[slot];  // the table may have grown
    after.running = false;
    if (!h.done() && !after.stopRequested) return;
    if (h.done() && h.promise().failed && after.parent) {
        // A nested routine thrown out of: the routines waiting for it stop too.
        const uint32_t generation = after.generation;
        StopChain(slot);
        Entry& again = entries_[slot];
        if (again.live && again.generation == generation) Free(slot);
        return;
    }
    Finish(slot);
}

void RoutineScheduler::StopChain(uint32_t slot) {
    uint32_t top = slot;
    while (entries_[top].parent) top = entries_[top].parent;
    Stop(RoutineHandle{top, entries_[top].generation});
}

void RoutineScheduler::Finish(uint32_t slot) {
    uint32_t parent = entries_[slot].parent;
    const bool awaited = parent != 0 && entries_[parent].live && entries_[parent].child == slot;
    Free(slot);
    if (!awaited) return;
    Entry& pe = entries_[parent];
    pe.child = 0;
    if (pe.handle.promise().wait != WaitKind::Child) return;
    if (pe.running) {
        // Finished inside the parent's own await: the parent continues without suspending.
        pe.handle.promise().wait = WaitKind::None;
        return;
    }
    Resume(parent);
}

void RoutineScheduler::Free(uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.live) return;
    uint32_t child = e.child;
    Routine::Handle h = e.handle;
    if (e.parent && entries_[e.parent].child == slot) entries_[e.parent].child = 0;
    if (e.target) --targeted_;
    e.live = false;
    e.handle = {};
    e.owner = nullptr;
    e.ownerRaw = nullptr;
    e.target = nullptr;
    ++e.generation;
    free_.push_back(slot);
    --running_;
    h.destroy();
    if (child) {
        Entry& c = entries_[child];
        if (c.live && c.parent == slot) {
            c.parent = 0;
            if (c.running)
                c.stopRequested = true;
            else
                Free(child);
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    Entry* e = Find(h);
    if (!e) return;
    if (e->running) {
        // Stopped from inside itself: freed as soon as it returns to the scheduler.
        e->stopRequested = true;
        return;
    }
    Free(h.slot);  // a running nested child is marked and stops when it returns
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (running_ == 0) return;
    for (uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.live && e.ownerRaw == owner) Stop(RoutineHandle{i, e.generation});
    }
}

void RoutineScheduler::StopAllTouching(const Object* dying, Component* asOwner) {
    if (running_ == 0 || (!asOwner && targeted_ == 0)) return;
    for (uint32_t i = 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live) continue;
        if (asOwner && e.ownerRaw == asOwner)
            Stop(RoutineHandle{i, e.generation});
        else if (e.target == dying)
            StopChain(i);  // its body is gone; whoever waits for it cannot go on either
    }
}

void RoutineScheduler::StopEverything() {
    for (uint32_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].live && !entries_[i].running) Free(i);
    }
    frameWaiters_.clear();
    endOfFrame_.clear();
    fixedStep_.clear();
    invokes_.clear();
    dueInvokes_.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const { return Find(h) != nullptr; }

void RoutineScheduler::Suspend(Routine::Handle h) {
    RoutineHandle self = h.promise().self;
    switch (h.promise().wait) {
    case WaitKind::EndOfFrame: endOfFrame_.push_back(self); break;
    case WaitKind::FixedStep: fixedStep_.push_back(self); break;
    default: frameWaiters_.push_back(self); break;
    }
}

void RoutineScheduler::ResumeFramePhase() {
    if (frameWaiters_.empty()) return;
    scratch_.clear();
    scratch_.swap(frameWaiters_);
    const uint64_t frame = Time::frameCount;
    for (size_t i = 0; i < scratch_.size(); ++i) {
        RoutineHandle h = scratch_[i];
        Entry* e = Find(h);
        if (!e) continue;
        auto* p = &e->handle.promise();
        bool ready = false;
        if (p->frame < frame) {
            switch (p->wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledTime: ready = Time::time >= p->until; break;
            case WaitKind::RealTime: ready = Time::realtimeSinceStartup >= p->until; break;
            case WaitKind::Predicate:
                ready = Poll(h.slot, *p);
                // The predicate may have stopped its own routine (freed now).
                e = Find(h);
                if (!e) continue;
                p = &e->handle.promise();
                break;
            default: ready = false; break;
            }
        }
        if (ready) {
            p->predicate = nullptr;
            Resume(h.slot);
        } else {
            frameWaiters_.push_back(h);
        }
    }
    scratch_.clear();
}

// Runs a routine's predicate while the routine counts as running, so a stop from inside the
// predicate (by handle, stop-all, hiding or destroying the owner) is only marked, and the
// predicate is not freed under its own feet. A predicate that throws stops its routine (and the
// routines waiting for it) with an error line.
bool RoutineScheduler::Poll(uint32_t slot, Routine::promise_type& p) {
    if (!p.predicate) return true;
    entries_[slot].running = true;
    bool ready = false, threw = false;
    try {
        ready = p.predicate();
    } catch (...) {
        threw = true;
        LogRoutineException();
    }
    Entry& e = entries_[slot];  // the table may have grown
    e.running = false;
    if (e.stopRequested) {
        Free(slot);
        return false;
    }
    if (threw) {
        StopChain(slot);
        return false;
    }
    return ready;
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    std::vector<RoutineHandle> batch;
    batch.swap(endOfFrame_);
    for (RoutineHandle h : batch)
        if (Find(h)) Resume(h.slot);
}

void RoutineScheduler::ResumeFixedStep() {
    if (fixedStep_.empty()) return;
    std::vector<RoutineHandle> batch;
    batch.swap(fixedStep_);
    for (RoutineHandle h : batch)
        if (Find(h)) Resume(h.slot);
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float delay, std::string name) {
    invokes_.push_back({Ref<Component>(owner), owner, Time::time + delay, std::move(fn), std::move(name),
                        invokeOrder_++});
}

void RoutineScheduler::CancelInvokes(Component* owner, const std::string& name) {
    auto matches = [&](const InvokeEntry& e) { return e.ownerRaw == owner && (name.empty() || e.name == name); };
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), matches), invokes_.end());
    // Also those due in the batch running now (an invoke cancelling another due this frame).
    for (auto& e : dueInvokes_)
        if (matches(e)) e.cancelled = true;
}

bool RoutineScheduler::IsInvoking(Component* owner, const std::string& name) const {
    auto pending = [&](const InvokeEntry& e) {
        return e.ownerRaw == owner && (name.empty() || e.name == name) && !e.cancelled && e.owner.Get();
    };
    return std::any_of(invokes_.begin(), invokes_.end(), pending) ||
           std::any_of(dueInvokes_.begin(), dueInvokes_.end(), pending);
}

void RoutineScheduler::RunDueInvokes() {
    if (invokes_.empty()) return;
    if (!dueInvokes_.empty()) return;  // called from inside an invoke: the running batch goes on
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (!it->owner.Get()) {
            it = invokes_.erase(it);
        } else if (Time::time >= it->due) {
            dueInvokes_.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(dueInvokes_.begin(), dueInvokes_.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Index loop and a moved-out call: nothing added during the batch lands in it (new invokes go
    // to the waiting list), but entries are marked cancelled by the calls before them.
    for (size_t i = 0; i < dueInvokes_.size(); ++i) {
        InvokeEntry& e = dueInvokes_[i];
        if (e.cancelled || !e.owner.Get()) continue;
        e.cancelled = true;  // done: no longer counts as invoking
        std::function<void()> fn = std::move(e.fn);
        try {
            fn();
        } catch (...) {
            const InvokeEntry& again = dueInvokes_[i];
            detail::LogCurrentException(again.name.empty() ? std::string("invoke")
                                                           : "invoke '" + again.name + "'");
        }
    }
    dueInvokes_.clear();
}

void RoutineScheduler::RunAfterRealtime(double seconds, std::function<void()> fn) {
    realtime_.push_back({Time::realtimeSinceStartup + seconds, std::move(fn), invokeOrder_++});
}

void RoutineScheduler::RunDueRealtime() {
    if (realtime_.empty()) return;
    std::vector<RealtimeEntry> due;
    for (auto it = realtime_.begin(); it != realtime_.end();) {
        if (Time::realtimeSinceStartup >= it->due) {
            due.push_back(std::move(*it));
            it = realtime_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const RealtimeEntry& a, const RealtimeEntry& b) { return a.due < b.due; });
    for (auto& e : due) CallGuarded("delayed call", e.fn);
}

} // namespace engine
