#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Owns every running routine, the scaled invokes and the real-time delayed calls, and resumes them
// in their frame phases.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    static RoutineScheduler* Current();

    RoutineHandle Start(Component* owner, Routine routine);
    // Harmless on a finished or unknown handle.
    void Stop(RoutineHandle h);
    void StopAllOf(Component* owner);
    // At an object's destruction: stops the routines it owns and those that run one of its
    // member functions for another owner.
    void StopAllTouching(const Object* dying, Component* asOwner);
    bool IsRunning(RoutineHandle h) const;
    void StopEverything();

    // Phase entry points, called by the engine's frame loop.
    void ResumeFramePhase();  // next frame, scaled/real seconds, predicates
    void ResumeEndOfFrame();
    void ResumeFixedStep();

    // Scaled-time member calls owned by a component; dropped when the owner is destroyed.
    void Invoke(Component* owner, std::function<void()> fn, float delay, std::string name);
    void CancelInvokes(Component* owner, const std::string& name = {});
    bool IsInvoking(Component* owner, const std::string& name = {}) const;
    void RunDueInvokes();

    // Real-time delayed call that no component owns: it survives scene loads; an exception inside
    // is caught and logged.
    void RunAfterRealtime(double seconds, std::function<void()> fn);
    void RunDueRealtime();

    size_t RunningCount() const { return running_; }

    // Used by the awaiters.
    void Suspend(Routine::Handle h);
    bool StartChild(Routine::Handle parent, Routine::Handle child);

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        Component* ownerRaw = nullptr;
        const Object* target = nullptr;  // set when it runs another object's member function
        uint32_t generation = 1;
        uint32_t parent = 0;
        uint32_t child = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        Component* ownerRaw;
        double due;
        std::function<void()> fn;
        std::string name;
        uint64_t order;
        bool cancelled = false;
    };
    struct RealtimeEntry {
        double due;
        std::function<void()> fn;
        uint64_t order;
    };

    uint32_t Allocate(Component* owner, Routine::Handle h);
    // Stops the whole chain a nested routine belongs to, from its outermost parent down.
    void StopChain(uint32_t slot);
    bool Poll(uint32_t slot, Routine::promise_type& p);
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void Free(uint32_t slot);
    Entry* Find(RoutineHandle h);
    const Entry* Find(RoutineHandle h) const;

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<RoutineHandle> frameWaiters_, endOfFrame_, fixedStep_;
    std::vector<RoutineHandle> scratch_;
    std::vector<InvokeEntry> invokes_;
    std::vector<InvokeEntry> dueInvokes_;  // the batch being run, so a cancel reaches it too
    std::vector<RealtimeEntry> realtime_;
    uint64_t invokeOrder_ = 0;
    size_t running_ = 0;
    size_t targeted_ = 0;  // live routines with a foreign target
    RoutineScheduler* previous_;
};

} // namespace engine
