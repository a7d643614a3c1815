#pragma once
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// A state machine asset shared by every animator that plays it (several rigs can run one
// controller; each Animator keeps its own parameter values and current state).
//
// JSON format (one object; unknown keys are ignored, missing optional keys take the defaults):
//   {
//     "name": "Thrower",
//     "parameters": [                          // type: "trigger" | "bool" | "int" | "float"
//       {"name": "throw", "type": "trigger"},
//       {"name": "C", "type": "int", "default": 1}
//     ],
//     "defaultState": "Idle",                  // optional; the first state otherwise
//     "states": [
//       {"name": "Idle", "length": 1.0, "loop": true},
//       {"name": "RunUp", "length": 4.0, "loop": false,
//        "events": [{"name": "ThrowBall", "time": 2.6}]},    // clip seconds, 0..length
//       {"name": "Fill", "length": 1.0, "loop": true,
//        "curves": {"fillAmount": [[0, 0], [1, 1]]}}           // [time, value(, in, out)] keys
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "RunUp", "conditions": [{"parameter": "throw"}]},
//       {"from": "RunUp", "to": "Idle", "exitTime": 1.0, "duration": 0.25},
//       {"from": "*", "to": "Cheer", "conditions": [{"parameter": "cheer"}]},
//       {"from": "Idle", "to": "Wave", "conditions": [
//          {"parameter": "C", "mode": "equals", "value": 3}]}
//     ]
//   }
// Condition modes: "if" (bool true or trigger set; the default), "ifNot" (bool false),
// "greater", "less" (int and float), "equals", "notEquals" (int). `from: "*"` is the any-state
// entry; any-state transitions are tried first, then the current state's, in file order, and the
// first whose conditions all hold fires (one transition per update). A trigger stays set until a
// transition that tests it fires, which consumes it. `exitTime` (normalized time since entering
// the state, so 2.0 is two loops) must also be reached when present. `duration` is a cross-fade in
// seconds the renderer can blend over; the new state starts counting at once. Any-state
// transitions do not re-enter the state they lead to unless "canTransitionToSelf" is true.
// "curves" animate named float properties over the clip (an image fill, a text's scale); code
// reads them with Animator::CurveValue or binds a setter with Animator::BindProperty.
class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Int, Float };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        float defaultValue = 0;  // bools and triggers: 0 or 1; ints are whole numbers
    };
    struct Event {
        std::string name;
        float time = 0;  // seconds into the clip
    };
    struct State {
        std::string name;
        float length = 1;  // clip seconds, > 0
        bool loop = false;
        std::vector<Event> events;  // sorted by time
        std::vector<std::pair<std::string, AnimationCurve>> curves;
    };
    struct Condition {
        int parameter = -1;  // index into parameters
        ConditionMode mode = ConditionMode::If;
        float value = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        bool canTransitionToSelf = false;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    // Parses the JSON text above. On any error, logs one line naming `source` and the fault and
    // returns null.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string_view source = "controller");
    // Loads a file (errors logged, null returned).
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    // A controller with one looping state and no parameters, for animators that only run while
    // enabled (fill bars, pulsing texts, countdowns).
    static std::shared_ptr<AnimatorController> SingleState(std::string stateName, float length, bool loop);

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

} // namespace engine
