#pragma once

namespace engine {

// A service plugged into the frame loop (input, physics, animation, camera brain, renderer,
// audio). Every hook is optional. Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void SampleInput() {}                       // phase 1
    virtual void PhysicsStep(float fixedDeltaTime) {}   // phase 3: simulate one step
    virtual void PhysicsContacts() {}                   // phase 3: dispatch buffered contacts
    virtual void AfterUpdate() {}                       // animators and tweens, after routines
    virtual void AfterLateUpdate() {}                   // camera brain
    virtual void Render() {}                            // phase 7
    virtual void EndFrame() {}                          // after pending destroys
    virtual void OnSceneUnloading() {}                  // before the old scene's teardown
};

} // namespace engine
