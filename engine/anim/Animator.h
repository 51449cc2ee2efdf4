// Animation controller of a character or a machine: named parameters (bool,
// int, float, trigger) that game code sets, and a small state machine that
// turns them into the state the pose code plays.
//
// Frame phase: AnimatorSystem evaluates every active animator once per frame in
// the after-update phase (after every Update, before LateUpdate). A parameter
// set in Update is seen in the same frame, and pose code in LateUpdate reads
// the fresh state. State time runs on scaled time × `speed`.
//
// Parameters are declared (AddBool, AddInteger, ...) before use. Setting or
// reading an undeclared name, or a name of another type, is a content mistake:
// it logs one warning per name and does nothing (reads give false / 0).
//
// A trigger stays set until a transition that tests it fires; that transition
// consumes every trigger among its conditions. ResetTrigger clears one by hand.
//
// Transitions are tried each frame: first those from any state, then those of
// the current state, each group in the order added; the first whose conditions
// all hold (and whose exit time, if any, has passed) wins and cross-fades to its
// target over `duration` seconds. A transition may interrupt a running fade.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

enum class AnimatorConditionMode {
    If,        // bool true / trigger set
    IfNot,     // bool false
    Greater,   // int or float above threshold
    Less,      // int or float below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// What a clip callback and the pose code know about a playing state.
struct AnimatorStateInfo {
    std::string_view name;
    float time = 0.0f;            // seconds since the state was entered, × speeds
    float normalizedTime = 0.0f;  // time ÷ length; keeps counting past 1 for a looping state
    float length = 1.0f;
    bool loop = true;
};

// Called every frame for the playing state (and, during a fade, the state being
// left) with its blend weight; the two weights add up to 1.
using AnimatorClip = std::function<void(const AnimatorStateInfo& state, float weight)>;

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass of the clip
    bool loop = true;
    float speed = 1.0f;
    AnimatorClip clip = nullptr;  // optional
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.15f;  // cross-fade, seconds
    // Normalized time of the source state before the transition may fire; < 0
    // means none. A transition without conditions always waits for one (1 when
    // not given), so that it cannot fire every frame.
    float exitTime = -1.0f;
    // Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;
};

class Animator : public Component {
public:
    float speed = 1.0f;  // multiplies the time of every state

    // ---- set-up ------------------------------------------------------------
    void AddBool(std::string name, bool value = false);
    void AddInteger(std::string name, int value = 0);
    void AddFloat(std::string name, float value = 0.0f);
    void AddTrigger(std::string name);
    // The first state added is the one the machine starts in.
    void AddState(AnimatorState state);
    // States named by the transition must exist; its parameters must be declared.
    void AddTransition(AnimatorTransition transition);

    // ---- parameters --------------------------------------------------------
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(_params.size()); }

    // ---- states ------------------------------------------------------------
    // Switches at once, without a fade. Unknown names log a warning.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float duration);
    bool HasState(std::string_view name) const;
    int stateCount() const { return static_cast<int>(_states.size()); }

    // Empty before the first evaluation when no state was played.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    AnimatorStateInfo currentState() const;
    float currentStateTime() const { return _currentTime; }
    // During a fade: the state being left (its name is empty otherwise).
    std::string_view previousStateName() const;
    AnimatorStateInfo previousState() const;
    bool isInTransition() const { return _previous >= 0; }
    // Weight of the current state: rises from 0 to 1 over the fade; 1 otherwise.
    float crossFadeWeight() const;

    // One step of the machine: advance time, take a transition, run the clips.
    // The AnimatorSystem calls it; tests may call it directly.
    void Evaluate(float dt);

    void Awake() override;

private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Condition {
        int param;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        float duration;
        float exitTime;
        bool canTransitionToSelf;
    };

    int FindParam(std::string_view name) const;
    // The parameter of that name and type, or null after one warning.
    const Param* ParamFor(std::string_view name, AnimatorParameterType type) const;
    Param* ParamFor(std::string_view name, AnimatorParameterType type);
    void AddParam(std::string name, AnimatorParameterType type, float f, int i, bool b);
    int FindState(std::string_view name) const;
    bool Holds(const Transition& t) const;
    void Take(const Transition& t);
    void Enter(int state, float normalizedTime, float fade);
    AnimatorStateInfo InfoFor(int state, float time) const;
    void WarnOnce(std::string_view name, std::string_view what) const;
    template <typename T>
    void Write(T& param, T value) {
        if (param == value) return;
        param = value;
        ++_paramVersion;
    }

    std::vector<Param> _params;
    std::vector<AnimatorState> _states;
    std::vector<Transition> _transitions;
    std::vector<uint32_t> _timed;  // transitions with an exit time, in order
    // Bumped by every change of a parameter (or of the transitions); the step
    // that last took no transition saw _settledVersion in _settledState.
    uint32_t _paramVersion = 1;
    uint32_t _settledVersion = 0;
    int _settledState = -1;
    int _current = -1;
    float _currentTime = 0.0f;
    int _previous = -1;
    float _previousTime = 0.0f;
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
