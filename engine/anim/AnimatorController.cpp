/*
 * Turns JSON text into a controller whose transitions and conditions refer to states and
 * parameters by index, checking names, ranges and condition types on the way. Load reads a file
 * and hands its text to Parse, which passes the parsed tree to Build. Build works through
 * parameters, then states, then transitions, because the later parts look up the earlier ones by
 * name. A fault in Build throws, which drops the half-built controller, and Parse logs one line
 * and returns null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Parse faults are reported as exceptions inside this file and turned into one log line.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

AnimatorController::ParameterType ParseType(const std::string& s) {
    using T = AnimatorController::ParameterType;
    if (s == "trigger") return T::Trigger;
    if (s == "bool") return T::Bool;
    if (s == "int") return T::Int;
    if (s == "float") return T::Float;
    throw Fault("unknown parameter type '" + s + "'");
}

// Whether the mode fits the parameter's type is settled later, by Validate.
AnimatorController::ConditionMode ParseMode(const std::string& s) {
    using M = AnimatorController::ConditionMode;
    if (s == "if") return M::If;
    if (s == "ifNot") return M::IfNot;
    if (s == "greater") return M::Greater;
    if (s == "less") return M::Less;
    if (s == "equals") return M::Equals;
    if (s == "notEquals") return M::NotEquals;
    throw Fault("unknown condition mode '" + s + "'");
}

// An absent key gives the fallback, but a present one must hold a usable value: null and strings
// throw. Booleans count as 1 and 0, so a bool parameter can write its default as true.
float Number(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (!v.is_number()) throw Fault(std::string("'") + key + "' must be a number");
    float f = v.get<float>();
    if (!std::isfinite(f)) throw Fault(std::string("'") + key + "' is not finite");
    return f;
}

// An array element that is not an object also ends up here as a missing string, because contains
// returns false for it.
std::string Text(const json& j, const char* key) {
    if (!j.contains(key) || !j.at(key).is_string()) throw Fault(std::string("missing string '") + key + "'");
    return j.at(key).get<std::string>();
}

// Uses cond.parameter as an index, so Build must have resolved it first. Equality is limited to
// ints, and a trigger can be tested for being set but not for being unset.
void Validate(const AnimatorController::Transition& t, const AnimatorController& c) {
    using T = AnimatorController::ParameterType;
    using M = AnimatorController::ConditionMode;
    for (const auto& cond : t.conditions) {
        T type = c.parameters[cond.parameter].type;
        bool ok = true;
        switch (cond.mode) {
        case M::If: ok = type == T::Trigger || type == T::Bool; break;
        case M::IfNot: ok = type == T::Bool; break;
        case M::Greater:
        case M::Less: ok = type == T::Int || type == T::Float; break;
        case M::Equals:
        case M::NotEquals: ok = type == T::Int; break;
        }
        if (!ok)
            throw Fault("condition on '" + c.parameters[cond.parameter].name +
                        "' uses a mode its type does not support");
    }
}

std::shared_ptr<AnimatorController> Build(const json& root) {
    if (!root.is_object()) throw Fault("the top level must be an object");
    auto c = std::make_shared<AnimatorController>();
    c->name = root.value("name", std::string("Controller"));

    if (root.contains("parameters")) {
        for (const json& p : root.at("parameters")) {
            AnimatorController::Parameter param;
            param.name = Text(p, "name");
            param.type = ParseType(Text(p, "type"));
            param.defaultValue = Number(p, "default", 0);
            // An int default of 2.6 becomes 3; unrounded, the animator's cast to int would read it
            // as 2.
            if (param.type == AnimatorController::ParameterType::Int) param.defaultValue = std::round(param.defaultValue);
            // Lookups stop at the first match, so a second parameter of that name could not be
            // reached. The test precedes push_back, or the new entry would find itself.
            if (c->FindParameter(param.name) >= 0) throw Fault("parameter '" + param.name + "' is declared twice");
            c->parameters.push_back(std::move(param));
        }
    }

    if (!root.contains("states") || !root.at("states").is_array() || root.at("states").empty())
        throw Fault("at least one state is needed");
    for (const json& s : root.at("states")) {
        AnimatorController::State state;
        state.name = Text(s, "name");
        state.length = Number(s, "length", 1);
        // Animator divides by the length for normalized time and loop counts, so 0 is refused too.
        if (state.length <= 0) throw Fault("state '" + state.name + "' needs a positive length");
        state.loop = s.value("loop", false);
        if (s.contains("events")) {
            for (const json& e : s.at("events")) {
                AnimatorController::Event ev{Text(e, "name"), Number(e, "time", 0)};
                // Both ends are allowed: in a looping 2 s state an event at 0 falls due at 0, 2
                // and 4 s, and one at 2 falls due at 2, 4 and 6 s.
                if (ev.time < 0 || ev.time > state.length)
                    throw Fault("event '" + ev.name + "' lies outside state '" + state.name + "'");
                state.events.push_back(std::move(ev));
            }
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        if (s.contains("curves")) {
            const json& curves = s.at("curves");
            if (!curves.is_object()) throw Fault("curves of state '" + state.name + "' must be an object");
            for (auto it = curves.begin(); it != curves.end(); ++it) {
                if (!it.value().is_array() || it.value().empty())
                    throw Fault("curve '" + it.key() + "' of state '" + state.name + "' needs keys");
                AnimationCurve curve;
                for (const json& k : it.value()) {
                    if (!k.is_array() || k.size() < 2 || k.size() > 4)
                        throw Fault("curve '" + it.key() + "' keys are [time, value, in, out]");
                    // Slots the key does not fill stay 0: [0.5, 1] becomes time 0.5, value 1 and
                    // flat tangents.
                    float v[4] = {0, 0, 0, 0};
                    for (size_t i = 0; i < k.size(); ++i) {
                        if (!k[i].is_number()) throw Fault("curve '" + it.key() + "' keys must be numbers");
                        v[i] = k[i].get<float>();
                    }
                    // AddKey keeps the keys sorted, so the text may list them in a different
                    // order.
                    curve.AddKey({v[0], v[1], v[2], v[3]});
                }
                state.curves.emplace_back(it.key(), std::move(curve));
            }
        }
        if (c->FindState(state.name) >= 0) throw Fault("state '" + state.name + "' is declared twice");
        c->states.push_back(std::move(state));
    }

    if (root.contains("defaultState")) {
        std::string d = Text(root, "defaultState");
        // Without the key the member's initial value stands.
        c->defaultState = c->FindState(d);
        if (c->defaultState < 0) throw Fault("default state '" + d + "' does not exist");
    }

    if (root.contains("transitions")) {
        for (const json& t : root.at("transitions")) {
            AnimatorController::Transition tr;
            std::string from = Text(t, "from");
            std::string to = Text(t, "to");
            // Animator reads a negative from as any state. A failed lookup also gives -1, so the
            // next line tells the two apart by the text; otherwise a misspelt name would become an
            // any-state transition.
            tr.from = from == "*" ? -1 : c->FindState(from);
            if (from != "*" && tr.from < 0) throw Fault("transition from unknown state '" + from + "'");
            tr.to = c->FindState(to);
            if (tr.to < 0) throw Fault("transition to unknown state '" + to + "'");
            // null counts as no exit time; passed to Number it would throw. The flag is separate
            // because 0 is a usable exit time.
            if (t.contains("exitTime") && !t.at("exitTime").is_null()) {
                tr.hasExitTime = true;
                tr.exitTime = Number(t, "exitTime", 1);
            }
            // Enter starts a fade only above 0, so a negative duration becomes a plain cut.
            tr.duration = std::max(0.0f, Number(t, "duration", 0));
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            if (t.contains("conditions")) {
                for (const json& k : t.at("conditions")) {
                    AnimatorController::Condition cond;
                    std::string pname = Text(k, "parameter");
                    cond.parameter = c->FindParameter(pname);
                    if (cond.parameter < 0) throw Fault("condition on unknown parameter '" + pname + "'");
                    // The default mode suits triggers and bools; on an int or float parameter it
                    // fails in Validate, so those need a mode written out.
                    cond.mode = k.contains("mode") ? ParseMode(Text(k, "mode")) : AnimatorController::ConditionMode::If;
                    cond.value = Number(k, "value", 0);
                    tr.conditions.push_back(cond);
                }
            }
            // Holds would find nothing to refuse in such a transition, so its source state would
            // be left on the next update.
            if (tr.conditions.empty() && !tr.hasExitTime)
                throw Fault("transition " + from + " -> " + to + " has neither conditions nor an exit time");
            Validate(tr, *c);
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source) {
    // The last argument turns parser exceptions off, so a syntax error comes back as a discarded
    // value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        Log::Error("animator controller " + std::string(source) + ": not valid JSON");
        return nullptr;
    }
    // Catches more than Fault because the JSON library throws its own types, for instance when
    // loop holds a string.
    try {
        return Build(root);
    } catch (const std::exception& e) {
        Log::Error("animator controller " + std::string(source) + ": " + e.what());
        return nullptr;
    }
}

// The path doubles as the source name in Parse's error lines. An empty file opens normally and is
// then reported as invalid JSON.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("animator controller " + path + ": cannot open the file");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

std::shared_ptr<AnimatorController> AnimatorController::SingleState(std::string stateName, float length, bool loop) {
    auto c = std::make_shared<AnimatorController>();
    c->name = stateName;
    // A zero, negative or NaN length becomes 1, keeping the positive length Animator divides by.
    // The name was copied above, before this move empties it.
    c->states.push_back({std::move(stateName), length > 0 ? length : 1.0f, loop, {}, {}});
    return c;
}

// The index also addresses the animator's values_, so reordering the parameters while an animator
// uses the controller would mix up its values.
int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

} // namespace engine
