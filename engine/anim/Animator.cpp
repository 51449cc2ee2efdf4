/*
 * Runs a state machine driven by named parameters and hands the playing states, with blend
 * weights, to their clip callbacks. Set-up resolves the names in transitions to indices into
 * _params and _states, so states and parameters have to be added before the transitions that use
 * them. Evaluate is the per-frame step: it advances the clocks, takes at most one transition
 * through Holds, Take and Enter, then runs the clips. Parameter changes bump _paramVersion, which
 * lets Evaluate skip transitions that cannot have come true since its last idle step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cstdint>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Decides which tests a parameter type allows, so that Holds can read the matching field without
// checking again. A trigger can only be tested for being set, and a float has no equality test.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

// The indices 0 to n - 1 for a range-for (the web build's library has no
// std::views::iota).
struct Indices {
    uint32_t n;
    struct It {
        uint32_t i;
        uint32_t operator*() const { return i; }
        It& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const It& o) const { return i != o.i; }
    };
    It begin() const { return {0}; }
    It end() const { return {n}; }
};

}  // namespace

void Animator::Awake() { world().GetSystem<AnimatorSystem>().Add(*this); }

// ---- set-up ----------------------------------------------------------------

void Animator::AddParam(std::string name, AnimatorParameterType type, float f, int i, bool b) {
    // A new or replaced declaration may change what a condition sees, so the next step must test
    // every transition again.
    ++_paramVersion;
    if (int k = FindParam(name); k >= 0) {
        // Declaring twice keeps one entry; the later declaration wins.
        _params[k] = Param{std::move(name), type, f, i, b};
        return;
    }
    _params.push_back(Param{std::move(name), type, f, i, b});
}

void Animator::AddBool(std::string name, bool value) {
    AddParam(std::move(name), AnimatorParameterType::Bool, 0, 0, value);
}
void Animator::AddInteger(std::string name, int value) {
    AddParam(std::move(name), AnimatorParameterType::Int, 0, value, false);
}
void Animator::AddFloat(std::string name, float value) {
    AddParam(std::move(name), AnimatorParameterType::Float, value, 0, false);
}
void Animator::AddTrigger(std::string name) { AddParam(std::move(name), AnimatorParameterType::Trigger, 0, 0, false); }

void Animator::AddState(AnimatorState state) {
    if (FindState(state.name) >= 0) {
        Log::Warn(
            Format("[Animator] state {0} added twice on {1}; the second is ignored", {state.name, gameObject().name}));
        return;
    }
    // InfoFor and Holds divide by the length, so it must stay above zero.
    state.length = std::max(state.length, 1e-4f);
    _states.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition t) {
    Transition out;
    // -1 stands both for "any state" and for a failed lookup, which is why the check below also
    // looks at whether a name was given.
    out.from = t.from.empty() ? -1 : FindState(t.from);
    out.to = FindState(t.to);
    if ((!t.from.empty() && out.from < 0) || out.to < 0) {
        Log::Error(Format("[Animator] transition {0} -> {1} on {2} names an unknown state; dropped",
                          {t.from.empty() ? "any" : t.from, t.to, gameObject().name}));
        return;
    }
    for (const auto& c : t.conditions) {
        int p = FindParam(c.parameter);
        // One bad condition drops the whole transition; keeping the rest would let it fire more
        // easily than its author asked.
        if (p < 0 || !ModeFits(c.mode, _params[p].type)) {
            Log::Error(Format("[Animator] transition to {0} on {1} tests parameter {2} that is {3}; dropped",
                              {t.to, gameObject().name, c.parameter, p < 0 ? "not declared" : "of another type"}));
            return;
        }
        out.conditions.push_back(Condition{p, c.mode, c.threshold});
    }
    out.duration = std::max(t.duration, 0.0f);
    // With no conditions and no exit time given, the transition waits for one full pass of its
    // source state. A given exit time, such as 0.5, is kept.
    out.exitTime = (t.conditions.empty() && t.exitTime < 0.0f) ? 1.0f : t.exitTime;
    out.canTransitionToSelf = t.canTransitionToSelf;
    // Taken before the push, the size is the index the new transition is about to get. Indices go
    // in rising, so _timed keeps the order of priority.
    if (out.exitTime >= 0.0f) _timed.push_back(static_cast<uint32_t>(_transitions.size()));
    _transitions.push_back(std::move(out));
    ++_paramVersion;
}

// ---- parameters ------------------------------------------------------------

int Animator::FindParam(std::string_view name) const {
    for (size_t k = 0; k < _params.size(); ++k)
        if (_params[k].name == name) return static_cast<int>(k);
    return -1;
}

// Keyed by the name alone, with parameters and states sharing the set: once a name has been
// reported, a different problem with the same name stays silent. It is const because the getters
// report through it too, hence the mutable set.
void Animator::WarnOnce(std::string_view name, std::string_view what) const {
    if (_warned.contains(name)) return;
    _warned.emplace(name);
    Log::Warn(Format("[Animator] {0} on {1}: {2}", {std::string(name), gameObject().name, std::string(what)}));
}

const Animator::Param* Animator::ParamFor(std::string_view name, AnimatorParameterType type) const {
    int k = FindParam(name);
    if (k < 0) {
        WarnOnce(name, "parameter does not exist");
        return nullptr;
    }
    if (_params[k].type != type) {
        WarnOnce(name, std::string("parameter is a ") + TypeName(_params[k].type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &_params[k];
}

Animator::Param* Animator::ParamFor(std::string_view name, AnimatorParameterType type) {
    // Casting const away is sound here, since this overload only runs on a non-const Animator.
    return const_cast<Param*>(static_cast<const Animator*>(this)->ParamFor(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = ParamFor(name, AnimatorParameterType::Bool)) Write(p->b, value);
}
bool Animator::GetBool(std::string_view name) const {
    auto* p = ParamFor(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = ParamFor(name, AnimatorParameterType::Int)) Write(p->i, value);
}
int Animator::GetInteger(std::string_view name) const {
    auto* p = ParamFor(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = ParamFor(name, AnimatorParameterType::Float)) Write(p->f, value);
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = ParamFor(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // Setting a trigger that is already set changes nothing and does not bump the version;
    // triggers are not counted, so two calls before a transition fire it once.
    if (auto* p = ParamFor(name, AnimatorParameterType::Trigger)) Write(p->b, true);
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = ParamFor(name, AnimatorParameterType::Trigger)) Write(p->b, false);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    auto* p = ParamFor(name, AnimatorParameterType::Trigger);
    return p && p->b;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(name) >= 0; }

// ---- states ----------------------------------------------------------------

int Animator::FindState(std::string_view name) const {
    for (size_t k = 0; k < _states.size(); ++k)
        if (_states[k].name == name) return static_cast<int>(k);
    return -1;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) >= 0; }

void Animator::Play(std::string_view state, float normalizedTime) {
    int k = FindState(state);
    if (k < 0) {
        WarnOnce(state, "state does not exist");
        return;
    }
    // A fade of 0 also ends any fade in progress, so the new state has full weight at once.
    Enter(k, normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view state, float duration) {
    int k = FindState(state);
    if (k < 0) {
        WarnOnce(state, "state does not exist");
        return;
    }
    Enter(k, 0.0f, std::max(duration, 0.0f));
}

// The one place where the current state changes. With a fade, the current state and its clock move
// to the previous slot before being overwritten. Only one previous state is kept, so interrupting
// a fade from A to B with C drops A at once and blends from B. A state may fade into itself, as
// each slot has its own clock.
void Animator::Enter(int state, float normalizedTime, float fade) {
    if (fade > 0.0f && _current >= 0) {
        _previous = _current;
        _previousTime = _currentTime;
        _fadeDuration = fade;
        _fadeElapsed = 0.0f;
    } else {
        _previous = -1;
    }
    _current = state;
    // Normalized time becomes seconds: 0.5 in a state 2 seconds long starts at 1 second.
    _currentTime = normalizedTime * _states[state].length;
}

std::string_view Animator::currentStateName() const {
    // The view points into _states, so it must not be kept across an AddState, which may move the
    // strings.
    return _current >= 0 ? std::string_view(_states[_current].name) : std::string_view();
}
std::string_view Animator::previousStateName() const {
    return _previous >= 0 ? std::string_view(_states[_previous].name) : std::string_view();
}

AnimatorStateInfo Animator::InfoFor(int state, float time) const {
    if (state < 0) return {};
    const AnimatorState& s = _states[state];
    // Time is neither wrapped nor clamped: 5 seconds into a state 2 seconds long gives 2.5. The
    // clip must apply the loop flag itself.
    return AnimatorStateInfo{s.name, time, time / s.length, s.length, s.loop};
}
AnimatorStateInfo Animator::currentState() const { return InfoFor(_current, _currentTime); }
AnimatorStateInfo Animator::previousState() const { return InfoFor(_previous, _previousTime); }

float Animator::crossFadeWeight() const {
    // The previous state is checked first because _fadeDuration keeps its old value after a fade
    // ends.
    if (_previous < 0 || _fadeDuration <= 0.0f) return 1.0f;
    return std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
}

// ---- the machine -----------------------------------------------------------

bool Animator::Holds(const Transition& t) const {
    // The exit time is measured on the current state, also for any-state transitions, so _current
    // must be valid here. As the time does not wrap, a passed exit time stays passed while the
    // state plays forward.
    if (t.exitTime >= 0.0f && _currentTime / _states[_current].length < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        const Param& p = _params[c.param];
        float v = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            // The threshold is a float for every mode, so it is cut to a whole number before being
            // compared with an int.
            case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const Transition& t) {
    // Clears just the triggers this transition tested; others stay set for later transitions. The
    // write also bumps the version.
    for (const Condition& c : t.conditions)
        if (_params[c.param].type == AnimatorParameterType::Trigger) Write(_params[c.param].b, false);
    Enter(t.to, 0.0f, t.duration);
}

void Animator::Evaluate(float dt) {
    if (_states.empty()) return;
    if (_current < 0) Enter(0, 0.0f, 0.0f);

    // The clocks of both states multiply this step by their own speed, but the fade uses it as it
    // is. With dt 0.1, animator speed 2 and state speed 0.5, the state moves on 0.1 seconds and
    // the fade 0.2.
    float step = std::max(dt, 0.0f) * speed;
    _currentTime += step * _states[_current].speed;
    if (_previous >= 0) {
        _previousTime += step * _states[_previous].speed;
        _fadeElapsed += step;
        // The fade ends before transitions are tried, and from here the old state's clip is no
        // longer called.
        if (_fadeElapsed >= _fadeDuration) _previous = -1;
    }

    // Any-state transitions first, then those from the current state, each in
    // the order they were added. When no parameter has changed since a step
    // that took none in this same state, only those waiting on an exit time
    // can have come true since.
    const Transition* chosen = nullptr;
    // Generic so that it takes either the short list or the full range; both run in rising order,
    // so the same priorities hold.
    auto first = [&](auto&& indices) {
        for (uint32_t k : indices) {
            const Transition& t = _transitions[k];
            if (t.from != -1 || (t.to == _current && !t.canTransitionToSelf)) continue;
            if (Holds(t)) return &t;
        }
        for (uint32_t k : indices) {
            const Transition& t = _transitions[k];
            if (t.from == _current && Holds(t)) return &t;
        }
        // The cast gives all the returns one type, which the lambda's deduced return type needs.
        return static_cast<const Transition*>(nullptr);
    };
    if (_settledVersion == _paramVersion && _settledState == _current)
        chosen = first(_timed);
    else
        chosen = first(Indices{static_cast<uint32_t>(_transitions.size())});
    if (chosen) {
        Take(*chosen);
    } else {
        // Recorded only when nothing fired. Any later parameter change or a different state breaks
        // the match and brings back the full search.
        _settledVersion = _paramVersion;
        _settledState = _current;
    }

    // Read after the transition, so a fade begun in this step calls the old clip with weight 1 and
    // the new one with 0, at time 0.
    float w = crossFadeWeight();
    if (_previous >= 0 && _states[_previous].clip) _states[_previous].clip(previousState(), 1.0f - w);
    if (_states[_current].clip) _states[_current].clip(currentState(), w);
}

}  // namespace engine
