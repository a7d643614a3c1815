/*
 * Describes the batsmen's animation state machines as JSON text and hands out one parsed
 * controller for each set. The two striker sets are built from one template and differ only in
 * name, while the runner and the walk-on figure have texts of their own. Each accessor parses its
 * text on the first call and keeps the result in a static, so callers share one read-only object.
 * State and parameter names are plain strings, so a rename here must be matched by the code that
 * drives them.
 */
#include "game/batting/BatsmanAnimators.h"

#include <string>

#include "engine/anim/AnimatorController.h"

namespace {

// A fragment, not a whole document: it ends in a comma, so another member must follow it in the
// object.
constexpr const char* kParameters = R"(
  "parameters": [
    {"name": "ready", "type": "bool"}, {"name": "right", "type": "bool"},
    {"name": "run", "type": "bool"}, {"name": "move", "type": "bool"},
    {"name": "shot", "type": "int"}, {"name": "shot_type", "type": "int"},
    {"name": "Hit", "type": "trigger"}, {"name": "HitbyBall", "type": "trigger"}
  ],)";

// The name is pasted in unescaped, so it must not contain a quote or a backslash.
std::string Striker(const std::string& name) {
    // Shot_Loft asks only for Hit, so it would also match shot types 0 and 1; keep it after the
    // two narrower transitions. Type 2, or any other value, matches it alone. A finished run goes
    // from Run to Idle, and from there to Stance if ready is set. The shots and Hurt return to
    // Stance through exitTime alone, without a parameter.
    return R"({"name": ")" + name + R"(",)" + kParameters + R"(
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Stance", "length": 1.5, "loop": true},
    {"name": "Shot_Defend", "length": 1.0, "loop": false},
    {"name": "Shot_Drive", "length": 1.2, "loop": false},
    {"name": "Shot_Loft", "length": 1.4, "loop": false},
    {"name": "Move", "length": 0.5, "loop": true},
    {"name": "Run", "length": 0.6, "loop": true},
    {"name": "Hurt", "length": 1.0, "loop": false}
  ],
  "transitions": [
    {"from": "*", "to": "Hurt", "conditions": [{"parameter": "HitbyBall"}], "duration": 0.1},
    {"from": "*", "to": "Run", "conditions": [{"parameter": "run"}], "duration": 0.15},
    {"from": "*", "to": "Shot_Defend", "conditions": [{"parameter": "Hit"}, {"parameter": "shot_type", "mode": "equals", "value": 0}]},
    {"from": "*", "to": "Shot_Drive", "conditions": [{"parameter": "Hit"}, {"parameter": "shot_type", "mode": "equals", "value": 1}]},
    {"from": "*", "to": "Shot_Loft", "conditions": [{"parameter": "Hit"}]},
    {"from": "Idle", "to": "Stance", "conditions": [{"parameter": "ready"}], "duration": 0.2},
    {"from": "Stance", "to": "Idle", "conditions": [{"parameter": "ready", "mode": "ifNot"}], "duration": 0.2},
    {"from": "Stance", "to": "Move", "conditions": [{"parameter": "move"}], "duration": 0.1},
    {"from": "Move", "to": "Stance", "conditions": [{"parameter": "move", "mode": "ifNot"}], "duration": 0.1},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "ifNot"}], "duration": 0.3},
    {"from": "Shot_Defend", "to": "Stance", "exitTime": 1.0, "duration": 0.2},
    {"from": "Shot_Drive", "to": "Stance", "exitTime": 1.0, "duration": 0.2},
    {"from": "Shot_Loft", "to": "Stance", "exitTime": 1.0, "duration": 0.2},
    {"from": "Hurt", "to": "Stance", "exitTime": 1.0, "duration": 0.2}
  ]
})";
}

// Declares the same parameters as the strikers' sets, although its transitions read only run and
// HitbyBall, so code can drive either kind by the same names. There is no Stance here, which is
// why Hurt returns to Idle.
constexpr const char* kRunner = R"({"name": "Runner",
  "parameters": [
    {"name": "ready", "type": "bool"}, {"name": "right", "type": "bool"},
    {"name": "run", "type": "bool"}, {"name": "move", "type": "bool"},
    {"name": "shot", "type": "int"}, {"name": "shot_type", "type": "int"},
    {"name": "Hit", "type": "trigger"}, {"name": "HitbyBall", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Run", "length": 0.6, "loop": true},
    {"name": "Hurt", "length": 1.0, "loop": false}
  ],
  "transitions": [
    {"from": "*", "to": "Hurt", "conditions": [{"parameter": "HitbyBall"}], "duration": 0.1},
    {"from": "*", "to": "Run", "conditions": [{"parameter": "run"}], "duration": 0.15},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "ifNot"}], "duration": 0.3},
    {"from": "Hurt", "to": "Idle", "exitTime": 1.0, "duration": 0.2}
  ]
})";

// Each move is started by its own trigger from whatever state is current, and no transition leads
// back to Idle. Celebrate_In and Idle_Out do not loop and have no exit of their own, so the figure
// stays there until the next trigger. Note that ready is a trigger in this set but a bool in the
// others. InType and exitType are declared, but no transition depends on them.
constexpr const char* kWalkOn = R"({"name": "WalkOn",
  "parameters": [
    {"name": "InType", "type": "int"}, {"name": "exitType", "type": "int"},
    {"name": "in", "type": "trigger"}, {"name": "out", "type": "trigger"},
    {"name": "walk", "type": "trigger"}, {"name": "ready", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Celebrate_In", "length": 3.0, "loop": false},
    {"name": "Idle_Out", "length": 2.0, "loop": false},
    {"name": "Walk", "length": 1.0, "loop": true},
    {"name": "Stance", "length": 1.5, "loop": true}
  ],
  "transitions": [
    {"from": "*", "to": "Celebrate_In", "conditions": [{"parameter": "in"}]},
    {"from": "*", "to": "Idle_Out", "conditions": [{"parameter": "out"}]},
    {"from": "*", "to": "Walk", "conditions": [{"parameter": "walk"}], "duration": 0.2},
    {"from": "*", "to": "Stance", "conditions": [{"parameter": "ready"}], "duration": 0.2}
  ]
})";

std::shared_ptr<const engine::AnimatorController> Parse(const std::string& json, const char* source) {
    return engine::AnimatorController::Parse(json, source);
}

} // namespace

std::shared_ptr<const engine::AnimatorController> BatsmanAnimators::RightHanded() {
    // A function-local static is initialised once, even if several threads arrive together; later
    // calls return the same pointer without parsing.
    static const auto c = Parse(Striker("RightBatsman"), "RightBatsman");
    return c;
}
std::shared_ptr<const engine::AnimatorController> BatsmanAnimators::LeftHanded() {
    // Has its own static, so the left-handed set is a separate object although its states and
    // transitions equal the right-handed ones.
    static const auto c = Parse(Striker("LeftBatsman"), "LeftBatsman");
    return c;
}
std::shared_ptr<const engine::AnimatorController> BatsmanAnimators::Runner() {
    static const auto c = Parse(kRunner, "Runner");
    return c;
}
std::shared_ptr<const engine::AnimatorController> BatsmanAnimators::WalkOn() {
    static const auto c = Parse(kWalkOn, "WalkOn");
    return c;
}
