/*
 * Builds a character state machine from one priority table and answers, from the same table, which
 * looping state the current parameters call for. Setup declares parameters and states, adds the
 * cheers, then expands the table into transitions for each source state. The query walks the rows
 * in the same order, so its answer agrees with where those transitions lead. All changing state
 * lives in the animator passed in.
 */
#include "content/character/CharacterAnimator.h"

#include <array>
#include <string>

namespace content {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorConditionMode;

// What each parameter asks for, most important first. Every rule tests one
// parameter, so "this rule and none before it" is a plain list of conditions.
struct Rule {
    std::string_view parameter;
    AnimatorConditionMode mode;
    // Compared only by Equals rows; the bool rows carry 0 as filler.
    int value;
    std::string_view state;
};

// Row order is the priority: with walk true and state 2, Walk wins over Carry. A state value
// without a row, such as 0, falls through to Idle.
constexpr std::array kRules{
    Rule{"skate", AnimatorConditionMode::If, 0, CharacterStates::Ride},
    Rule{"monopatin", AnimatorConditionMode::If, 0, CharacterStates::Ride},
    Rule{"vehicle", AnimatorConditionMode::If, 0, CharacterStates::Ride},
    Rule{"hoverboard", AnimatorConditionMode::If, 0, CharacterStates::Ride},
    Rule{"walk", AnimatorConditionMode::If, 0, CharacterStates::Walk},
    Rule{"happyIdle", AnimatorConditionMode::If, 0, CharacterStates::Dance},
    Rule{"danceRunningMan", AnimatorConditionMode::If, 0, CharacterStates::RunningMan},
    Rule{"garbageDispose", AnimatorConditionMode::If, 0, CharacterStates::Dispose},
    // Workers: 0 idle, 1 walking back, 2 carrying the bag, 3 waving, 5 following.
    Rule{"state", AnimatorConditionMode::Equals, 2, CharacterStates::Carry},
    Rule{"state", AnimatorConditionMode::Equals, 3, CharacterStates::Wave},
    Rule{"state", AnimatorConditionMode::Equals, 1, CharacterStates::Walk},
    Rule{"state", AnimatorConditionMode::Equals, 5, CharacterStates::Walk},
};

// A state missing from this list gets no rule transitions out of it, so only a cheer could leave
// it. Cheer is left out because it needs an exit time.
constexpr std::array kLoopingStates{CharacterStates::Idle,  CharacterStates::Walk,       CharacterStates::Ride,
                                    CharacterStates::Dance, CharacterStates::RunningMan, CharacterStates::Dispose,
                                    CharacterStates::Wave,  CharacterStates::Carry};

constexpr float kFade = 0.2f;
constexpr float kCheerFadeIn = 0.1f;

AnimatorCondition Holds(const Rule& r) {
    return AnimatorCondition{std::string(r.parameter), r.mode, static_cast<float>(r.value)};
}

// The exact opposite of Holds for the two modes the table uses; a third mode would need its own
// branch here and in RuleHolds.
AnimatorCondition Fails(const Rule& r) {
    AnimatorConditionMode m =
        r.mode == AnimatorConditionMode::If ? AnimatorConditionMode::IfNot : AnimatorConditionMode::NotEqual;
    return AnimatorCondition{std::string(r.parameter), m, static_cast<float>(r.value)};
}

bool RuleHolds(const engine::Animator& a, const Rule& r) {
    if (r.mode == AnimatorConditionMode::If) return a.GetBool(r.parameter);
    return a.GetInteger(r.parameter) == r.value;
}

// Transitions from `from` to every other state the rules can ask for; with an
// exit time the source plays to its end first (the cheer).
void AddRuleTransitions(engine::Animator& animator, std::string_view from, float exitTime) {
    // Grows by one failed rule per row, so at most one transition out of a state can have its
    // conditions met at a time.
    std::vector<AnimatorCondition> earlierFail;
    for (const Rule& r : kRules) {
        // Rows asking for the source state add no transition: going from skate to vehicle stays in
        // Ride without a fade.
        if (r.state != from) {
            auto conditions = earlierFail;
            conditions.push_back(Holds(r));
            animator.AddTransition({std::string(from), std::string(r.state), std::move(conditions), kFade, exitTime});
        }
        // Added even for skipped rows. Otherwise, leaving Walk, a worker's state 2 would start
        // Carry while walk is still true.
        earlierFail.push_back(Fails(r));
    }
    // Idle has no row of its own; it is reached when all twelve rules fail.
    if (from != CharacterStates::Idle)
        animator.AddTransition({std::string(from), std::string(CharacterStates::Idle), earlierFail, kFade, exitTime});
}

}  // namespace

void SetUpCharacterAnimator(engine::Animator& animator) {
    if (animator.stateCount() > 0) return;

    for (const char* b :
         {"walk", "skate", "monopatin", "vehicle", "hoverboard", "happyIdle", "garbageDispose", "danceRunningMan"})
        animator.AddBool(b);
    animator.AddInteger("state", 0);
    for (const char* t : {"yeah", "yayA", "yayB"}) animator.AddTrigger(t);

    // Lengths are one pass of each motion, seconds; the cheer plays once.
    animator.AddState({std::string(CharacterStates::Idle), 2.0f, true});
    animator.AddState({std::string(CharacterStates::Walk), 1.0f, true});
    animator.AddState({std::string(CharacterStates::Ride), 2.0f, true});
    animator.AddState({std::string(CharacterStates::Dance), 2.0f, true});
    animator.AddState({std::string(CharacterStates::RunningMan), 1.0f, true});
    animator.AddState({std::string(CharacterStates::Dispose), 1.2f, true});
    animator.AddState({std::string(CharacterStates::Wave), 1.0f, true});
    animator.AddState({std::string(CharacterStates::Carry), 1.0f, true});
    animator.AddState({std::string(CharacterStates::Cheer), 1.2f, false});

    // A cheer fires from anywhere, a new one restarting a running one.
    for (const char* t : {"yeah", "yayA", "yayB"}) {
        engine::AnimatorTransition cheer;
        // The source state is left unset, which makes this transition apply from anywhere.
        cheer.to = std::string(CharacterStates::Cheer);
        cheer.conditions = {{t, AnimatorConditionMode::If, 0.0f}};
        cheer.duration = kCheerFadeIn;
        cheer.canTransitionToSelf = true;
        animator.AddTransition(std::move(cheer));
    }
    for (std::string_view s : kLoopingStates) AddRuleTransitions(animator, s, -1.0f);
    // Exit time 1 holds the cheer for its full pass, then the same rules choose where to go.
    AddRuleTransitions(animator, CharacterStates::Cheer, 1.0f);
}

std::string_view DesiredCharacterState(const engine::Animator& animator) {
    for (const Rule& r : kRules)
        if (RuleHolds(animator, r)) return r.state;
    return CharacterStates::Idle;
}

}  // namespace content
