#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // scaled frame time: frozen while the time scale is 0
    UnscaledTime,  // real frame time: keeps going during a freeze (countdowns on pause panels)
};

// What the renderer needs to pose a character this frame. `normalizedTime` counts loops for
// looping states (2.25 = a quarter into the third loop) and stops at 1 for one-shots. While a
// cross-fade runs, `previousState` is the state being left and `blend` (0..1) the weight of the
// new state.
struct AnimatorPose {
    std::string state;
    float normalizedTime = 0;
    std::string previousState;
    float previousNormalizedTime = 0;
    float blend = 1;
};

struct AnimatorSettings {
    // Loops of one state whose events fire in a single update. Far above anything a real step
    // crosses (a third of a second over the shortest clip); past it the rest are dropped with an
    // error line, so a broken clip length cannot stall the frame with millions of calls.
    int maxEventPassesPerUpdate = 4096;
};

// Runs an AnimatorController on its object. The AnimationSystem advances every live animator
// once per frame after the routines; named events of the clips reach the object's components
// (Component::BindAnimationEvent) once per pass over their time, every pass of a long update
// included. A handler may re-bind its event, hide, show or destroy the object; a handler that
// throws is logged and the others still run.
//
// Parameters set through names the controller does not declare are ignored without a word: rigs
// share game code but not every controller has every parameter. A set of the wrong type is a
// programming fault and logs one error per parameter.
class Animator : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorSettings settings;
    // When false (the default) hiding the object resets the animator to its default state and
    // parameter values, so a panel's animation starts over each time it is shown. Disabling only
    // the component keeps the state either way.
    bool keepStateOnDisable = false;

    // Swaps the controller at run time. Assigning the controller already in use does nothing.
    // Otherwise parameters the new controller shares (same name and type) keep their values, and
    // if it has a state of the current state's name that state carries on at the same normalized
    // time, so events already passed do not fire again; else its default state starts.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // True while a trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps straight into a state (no transition, no cross-fade). Unknown names log an error.
    void Play(std::string_view state, float normalizedTime = 0);
    // Back to the default state with every parameter at its default.
    void Rebind();

    AnimatorPose Pose() const;
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    float NormalizedTime() const;

    // The current state's curve of that name at the current clip time (wrapped on loops, held
    // at the end of one-shots); `fallback` when the state has no such curve.
    float CurveValue(std::string_view property, float fallback = 0) const;
    // Calls `setter` with the property's value after every update of a state that animates it.
    void BindProperty(std::string property, std::function<void(float)> setter);

    // One update by `dt` seconds: at most one transition, then time and events. The system calls
    // it with the frame time of the update mode; tests may call it directly.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int Param(std::string_view name, AnimatorController::ParameterType type, const char* what) const;
    bool Holds(const AnimatorController::Transition& t) const;
    void Enter(int state, const AnimatorController::Transition* via);
    float Length(int state) const;
    void CollectEvents(float from, float to, std::vector<std::string>& out);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    float time_ = 0;     // seconds since entering the state (not wrapped)
    bool fresh_ = true;  // nothing of this state has played yet: an event at 0 is still due
    int previous_ = -1;
    float previousTime_ = 0;
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    bool needsRebind_ = false;
    bool registered_ = false;
    bool passGuardReported_ = false;
    mutable std::unordered_set<std::string> reportedTypeFaults_;
    std::vector<std::string> dueEvents_;
    std::vector<std::pair<std::string, std::function<void(float)>>> bindings_;
};

} // namespace engine
