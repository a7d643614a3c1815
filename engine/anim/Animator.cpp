/*
 * Plays the state machine of a shared, read-only controller, keeping the current state, the
 * unwrapped time spent in it and one float per parameter. Game code writes parameters by name;
 * Advance then tests transitions against them, moves time on, gathers the events crossed, feeds
 * the bound curve setters and delivers the events last. States and parameters are held as indices
 * into the controller's lists, so SetController has to translate them when the lists change.
 * Enabling registers the animator with AnimationSystem, which supplies the steps.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;


const char* TypeName(Type t) {
    switch (t) {
    case Type::Trigger: return "trigger";
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::Float: return "float";
    }
    return "?";
}

const std::string kNoState;
} // namespace

// A state already set by SetController or Play before Awake is kept.
void Animator::Awake() {
    if (controller_ && state_ < 0) Rebind();
}

// The reset noted by OnDisable runs before registration, so the first step after showing starts
// from the default state.
void Animator::OnEnable() {
    if (needsRebind_) {
        needsRebind_ = false;
        Rebind();
    }
    if (!registered_) {
        Engine::Get().System<AnimationSystem>().Add(this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (registered_) {
        if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
        registered_ = false;
    }
    // An object still active in the hierarchy means just the component was switched off, which
    // keeps the state.
    if (!keepStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) needsRebind_ = true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> next) {
    if (next == controller_) return;
    // Keeps the previous controller alive to the end of the method, since its names, types and
    // lengths are read after controller_ has changed.
    auto old = std::move(controller_);
    controller_ = std::move(next);
    if (!controller_) {
        values_.clear();
        state_ = previous_ = -1;
        return;
    }
    // Carry shared parameters over by name and type.
    std::vector<float> values(controller_->parameters.size());
    // values_ is still in the old controller's order here: o indexes it, i the new list.
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& p = controller_->parameters[i];
        values[i] = p.defaultValue;
        if (old) {
            int o = old->FindParameter(p.name);
            if (o >= 0 && old->parameters[o].type == p.type && size_t(o) < values_.size()) values[i] = values_[o];
        }
    }
    values_ = std::move(values);

    int same = (old && state_ >= 0) ? controller_->FindState(old->states[state_].name) : -1;
    if (same >= 0) {
        // Carries over the share of the clip, not the seconds: 0.6 s into a 2 s state is 0.3,
        // which becomes 1.2 s in a 4 s state. fresh_ is left alone, so an event at 0 that has not
        // fired stays due.
        float normalized = time_ / old->states[state_].length;
        state_ = same;
        time_ = normalized * controller_->states[same].length;
    } else {
        state_ = controller_->defaultState;
        time_ = 0;
        fresh_ = true;
    }
    // A cross-fade from a state of the old controller has nothing to blend from any more.
    previous_ = -1;
    blendElapsed_ = blendDuration_ = 0;
}

void Animator::Rebind() {
    values_.clear();
    state_ = previous_ = -1;
    time_ = 0;
    fresh_ = true;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    state_ = controller_->defaultState;
}

// Turns a name into an index into values_, or -1 when the access must have no effect. The set
// remembers names already reported, so a wrong call repeated each frame logs once, whichever
// accessor made it.
int Animator::Param(std::string_view name, Type type, const char* what) const {
    if (!controller_) return -1;
    int i = controller_->FindParameter(name);
    if (i < 0) return -1;  // not declared by this controller: silently nothing
    Type actual = controller_->parameters[i].type;
    if (actual != type) {
        std::string key(name);
        if (reportedTypeFaults_.insert(key).second)
            Log::Error("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "': " + what +
                       " on parameter '" + key + "' of type " + TypeName(actual));
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view n) {
    // Stays set across updates until Advance takes a transition conditioned on it or a reset
    // clears it; setting it twice before that counts once.
    if (int i = Param(n, Type::Trigger, "SetTrigger"); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = Param(n, Type::Trigger, "ResetTrigger"); i >= 0) values_[i] = 0;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (int i = Param(n, Type::Bool, "SetBool"); i >= 0) values_[i] = v ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (int i = Param(n, Type::Int, "SetInteger"); i >= 0) values_[i] = float(v);
}
void Animator::SetFloat(std::string_view n, float v) {
    // A stored NaN would make both Greater and Less fail whatever the threshold.
    if (!std::isfinite(v)) {
        Log::Error("Animator: SetFloat '" + std::string(n) + "' with a value that is not finite; ignored");
        return;
    }
    if (int i = Param(n, Type::Float, "SetFloat"); i >= 0) values_[i] = v;
}
bool Animator::GetBool(std::string_view n) const {
    int i = Param(n, Type::Bool, "GetBool");
    return i >= 0 && values_[i] != 0;
}
int Animator::GetInteger(std::string_view n) const {
    int i = Param(n, Type::Int, "GetInteger");
    return i >= 0 ? int(values_[i]) : 0;
}
float Animator::GetFloat(std::string_view n) const {
    int i = Param(n, Type::Float, "GetFloat");
    return i >= 0 ? values_[i] : 0.0f;
}
bool Animator::GetTrigger(std::string_view n) const {
    int i = Param(n, Type::Trigger, "GetTrigger");
    return i >= 0 && values_[i] != 0;
}
bool Animator::HasParameter(std::string_view n) const { return controller_ && controller_->FindParameter(n) >= 0; }

void Animator::Play(std::string_view name, float normalizedTime) {
    int s = controller_ ? controller_->FindState(name) : -1;
    if (s < 0) {
        Log::Error("Animator: no state '" + std::string(name) + "' to play");
        return;
    }
    // Enter zeroes time_ and sets fresh_, so both are overwritten after it. Starting at 0.5 in a 2
    // s state gives 1 s, and events up to and including 1 s count as played.
    Enter(s, nullptr);
    time_ = std::max(0.0f, normalizedTime) * Length(s);
    fresh_ = time_ <= 0;
}

float Animator::Length(int s) const { return controller_->states[s].length; }

const std::string& Animator::CurrentState() const {
    return (controller_ && state_ >= 0) ? controller_->states[state_].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const auto& s = controller_->states[state_];
    float n = time_ / s.length;
    return s.loop ? n : std::min(n, 1.0f);
}

AnimatorPose Animator::Pose() const {
    AnimatorPose p;
    p.state = CurrentState();
    p.normalizedTime = NormalizedTime();
    if (controller_ && previous_ >= 0 && blendDuration_ > 0) {
        const auto& s = controller_->states[previous_];
        p.previousState = s.name;
        float n = previousTime_ / s.length;
        p.previousNormalizedTime = s.loop ? n : std::min(n, 1.0f);
        p.blend = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    }
    return p;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    // Without this an any-state entry on a bool that stays true would re-enter its state on every
    // update and hold it at the start.
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
    // time_ is not wrapped, so an exit time of 0.75 stays met through later loops, and 2.5 means
    // halfway through the third.
    if (t.hasExitTime && time_ / Length(state_) < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
        case Mode::If: ok = v != 0; break;
        case Mode::IfNot: ok = v == 0; break;
        case Mode::Greater: ok = v > c.value; break;
        case Mode::Less: ok = v < c.value; break;
        case Mode::Equals: ok = int(v) == int(std::lround(c.value)); break;
        case Mode::NotEquals: ok = int(v) != int(std::lround(c.value)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// One outgoing state is remembered: a transition during a fade replaces it with the state current
// until now, and the older one drops out at once.
void Animator::Enter(int s, const AnimatorController::Transition* via) {
    float fade = via ? via->duration : 0;
    if (fade > 0 && state_ >= 0) {
        previous_ = state_;
        previousTime_ = time_;
        blendDuration_ = fade;
        blendElapsed_ = 0;
    } else {
        previous_ = -1;
        blendDuration_ = blendElapsed_ = 0;
    }
    state_ = s;
    time_ = 0;
    fresh_ = true;
}

// The window excludes from and includes to, so two steps that meet at an event's time fire it
// once.
void Animator::CollectEvents(float from, float to, std::vector<std::string>& out) {
    const auto& s = controller_->states[state_];
    if (s.events.empty() || to < from) return;
    struct Due {
        float at;
        const std::string* name;
    };
    std::vector<Due> due;
    for (const auto& e : s.events) {
        if (!s.loop) {
            if (e.time > from && e.time <= to) due.push_back({e.time, &e.name});
            continue;
        }
        // Every pass k puts the event at e.time + k·length.
        double first = std::floor((double(from) - e.time) / s.length) + 1;
        // A fresh state gives minus infinity here, which becomes pass 0. For an event at 0.25 in a
        // 0.5 s loop and a step from 1.0 to 1.3, first is floor(1.5) + 1 = 2 and last is
        // floor(2.1) = 2: one firing, at 1.25.
        if (first < 0) first = 0;
        double last = std::floor((double(to) - e.time) / s.length);
        // Every pass fires. Steps are at most Time::maximumDeltaTime (the system clamps unscaled
        // ones too), so only a clip far shorter than a frame reaches the guard, which says so.
        if (last - first + 1 > settings.maxEventPassesPerUpdate) {
            if (!passGuardReported_) {
                passGuardReported_ = true;
                Log::Error("Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "': state '" +
                           s.name + "' crossed " + std::to_string(int64_t(last - first + 1)) +
                           " loops in one update; firing its events for the first " +
                           std::to_string(settings.maxEventPassesPerUpdate));
            }
            last = first + settings.maxEventPassesPerUpdate - 1;
        }
        for (double k = first; k <= last; ++k) due.push_back({float(e.time + k * s.length), &e.name});
    }
    // The events were gathered one by one over their passes, so their times can be out of order
    // across events; sorting restores playing order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const auto& d : due) out.push_back(*d.name);
}

float Animator::CurveValue(std::string_view property, float fallback) const {
    if (!controller_ || state_ < 0) return fallback;
    const auto& s = controller_->states[state_];
    for (const auto& [name, curve] : s.curves) {
        if (name != property) continue;
        float t = s.loop ? std::fmod(time_, s.length) : std::min(time_, s.length);
        return curve.Evaluate(t);
    }
    return fallback;
}

void Animator::BindProperty(std::string property, std::function<void(float)> setter) {
    // Binding a name again replaces its setter in place, which keeps the call order.
    for (auto& b : bindings_)
        if (b.first == property) {
            b.second = std::move(setter);
            return;
        }
    bindings_.emplace_back(std::move(property), std::move(setter));
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // The negated comparison catches NaN along with negative steps. A zero step still takes
    // transitions and fires a fresh state's event at 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    // At most one transition per update: any-state entries first, then the current state's.
    for (int pass = 0; pass < 2; ++pass) {
        const AnimatorController::Transition* fired = nullptr;
        for (const auto& t : controller_->transitions) {
            bool anyState = t.from < 0;
            // Pass 0 admits any-state entries, pass 1 those leaving the current state; within a
            // pass the first in list order that holds wins.
            if ((pass == 0) != anyState || (!anyState && t.from != state_)) continue;
            if (Holds(t)) {
                fired = &t;
                break;
            }
        }
        if (fired) {
            // Triggers this transition did not test stay set for a later update.
            for (const auto& c : fired->conditions)
                if (controller_->parameters[c.parameter].type == Type::Trigger) values_[c.parameter] = 0;
            Enter(fired->to, fired);
            break;
        }
    }

    // The whole step goes to the state just entered, and a state being left fires no more events.
    // Exit times were judged before this step, so a clip that passes its exit time now leaves on
    // the next update at the earliest.
    float from = fresh_ ? -std::numeric_limits<float>::infinity() : time_;
    time_ += dt;
    fresh_ = false;
    dueEvents_.clear();
    CollectEvents(from, time_, dueEvents_);

    // The state being left keeps moving during the fade. With a 1 s fade and 0.25 s steps, the
    // update that starts it already shows a blend of 0.25 and the fourth ends it.
    if (previous_ >= 0) {
        previousTime_ += dt;
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) previous_ = -1;
    }

    if (!bindings_.empty()) {
        const auto& s = controller_->states[state_];
        for (const auto& [name, setter] : bindings_) {
            // CurveValue would return 0 for a state without this curve and overwrite the property,
            // so the setter is skipped.
            bool animated = std::any_of(s.curves.begin(), s.curves.end(), [&, &key = name](const auto& c) { return c.first == key; });
            if (animated && setter) setter(CurveValue(name));
        }
    }

    if (dueEvents_.empty()) return;
    // Handlers may swap controllers, hide or destroy the object: deliver from a copy and stop once
    // the object is gone.
    auto events = std::move(dueEvents_);
    dueEvents_.clear();
    // Looked up again before each name. From here on the animator's own members are not touched,
    // as they may go with the object.
    Ref<GameObject> owner = gameObject();
    for (const auto& name : events) {
        GameObject* g = owner.Get();
        if (!g || g->destroying()) break;
        g->SendAnimationEvent(name);
    }
}

} // namespace engine
