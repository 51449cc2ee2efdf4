/*
 * Turns the animator's current state into bone transforms once per frame. LateUpdate measures the
 * ground speed, advances the walk phase, asks PoseFor for the pose of the current state, blends it
 * with the previous state's pose during a transition, and hands the result to Apply. Poses are
 * plain offsets from the rest pose, so CaptureRestPose has to run before the first Apply. The
 * speed and walk phase are shared by the walking and carrying poses; the other motions run on the
 * time passed in.
 */
#include "content/character/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/character/CharacterAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content {

namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kMaxPlausibleSpeed = 20.0f;  // above this the object was placed, not walked

// The phase is in radians; a half pi turns the sine into a cosine, a quarter cycle ahead.
float Wave(float hz, float t, float phase = 0.0f) { return std::sin(kTau * hz * t + phase); }

// Hip drop that keeps a straight leg swung by `degrees` on the ground.
float HipDrop(float legLength, float degrees) { return legLength * (1.0f - std::cos(glm::radians(degrees))); }

using Pose = CharacterRig::Pose;
using B = CharacterRig::Bone;

// A weight of 0 gives a and 1 gives b. Angles are blended as plain degrees, so an arm going from 5
// to 150 passes 77.5 half way, swinging out sideways.
Pose Mix(const Pose& a, const Pose& b, float w) {
    Pose out;
    for (int i = 0; i < B::BoneCount; ++i) {
        out[i].offset = a[i].offset + (b[i].offset - a[i].offset) * w;
        out[i].euler = a[i].euler + (b[i].euler - a[i].euler) * w;
    }
    return out;
}

Pose IdlePose(float t) {
    Pose p;
    // One breath takes two seconds. It lifts the torso by 8 mm and opens both arms together, from
    // 3 to 7 degrees off the sides.
    float breath = Wave(0.5f, t);
    p[B::Body].offset.y = 0.008f * breath;
    p[B::Body].euler.x = 1.5f;
    p[B::Head].euler.y = 6.0f * Wave(0.13f, t);
    p[B::Head].euler.x = 2.0f * Wave(0.5f, t, 1.0f);
    p[B::ArmL].euler.z = -5.0f - 2.0f * breath;
    p[B::ArmR].euler.z = 5.0f + 2.0f * breath;
    return p;
}

}  // namespace

// ---- set-up ----------------------------------------------------------------

void CharacterRig::CaptureRestPose() {
    for (int i = 0; i < BoneCount; ++i) {
        // Reads the live transforms, which Apply overwrites. Capturing again after a pose was
        // applied would bake that pose into the rest. Unset bones keep the default rest.
        if (auto* o = bones[i].Get()) _rest[i] = {o->transform().localPosition(), o->transform().localRotation()};
    }
    // The left hip's local height stands for the leg length, which assumes that the parent's
    // origin is at the feet. Without a left leg the default 0.5 stays.
    if (bones[LegL]) _legLength = std::max(_rest[LegL].position.y, 0.05f);
    _restCaptured = true;
}

void CharacterRig::Start() {
    if (!_restCaptured) CaptureRestPose();
    if (!animator) animator = GetComponent<engine::Animator>();
}

// ---- every frame -----------------------------------------------------------

void CharacterRig::MeasureSpeed(float dt) {
    glm::vec3 p = transform().position();
    // The first call has nothing to compare with, and a zero dt would divide by zero; both just
    // record the position.
    if (_hasLastPosition && dt > 0.0f) {
        glm::vec3 d = p - _lastPosition;
        float v = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        // Substituting the current speed makes the smoothing step below zero, so a teleport leaves
        // the walk undisturbed.
        if (v > kMaxPlausibleSpeed) v = _groundSpeed;
        // The exponential makes the smoothing independent of the frame rate: at 60 frames per
        // second each frame closes about 18 percent of the gap.
        _groundSpeed += (v - _groundSpeed) * (1.0f - std::exp(-12.0f * dt));
    }
    _lastPosition = p;
    _hasLastPosition = true;
}

void CharacterRig::LateUpdate() {
    float dt = engine::Time::deltaTime;
    MeasureSpeed(dt);
    // Strides per second rise with the speed; a walk on the spot (a tap
    // without a drag) still steps at a relaxed pace.
    float strideHz = std::clamp(0.9f + 0.28f * _groundSpeed, 1.4f, 3.2f);
    // Adding up the phase keeps the legs from jumping when the stride rate changes, for example
    // from 1.4 at rest to 2.16 at speed 4.5. Wrapping after 64 whole turns is invisible to the
    // sine and keeps the float precise.
    _walkPhase = std::fmod(_walkPhase + kTau * strideHz * dt, kTau * 64.0f);

    engine::Animator* a = animator.Get();
    // With no animator, or no state entered yet, the figure idles on the global clock.
    if (!a || a->currentStateName().empty()) {
        Apply(IdlePose(static_cast<float>(engine::Time::time)));
        return;
    }
    engine::AnimatorStateInfo cur = a->currentState();
    Pose pose = PoseFor(cur.name, cur.time);
    if (a->isInTransition()) {
        engine::AnimatorStateInfo prev = a->previousState();
        // The weight belongs to the current state. Both poses use the same walk phase, so fading
        // between walking and carrying keeps the legs in step.
        pose = Mix(PoseFor(prev.name, prev.time), pose, a->crossFadeWeight());
    }
    Apply(pose);
}

void CharacterRig::Apply(const Pose& pose) {
    for (int i = 0; i < BoneCount; ++i) {
        engine::GameObject* o = bones[i].Get();
        if (!o) continue;
        // Starts from the rest pose each time, so offsets do not pile up from frame to frame.
        o->transform().SetLocalPosition(_rest[i].position + pose[i].offset);
        o->transform().SetLocalRotation(_rest[i].rotation * glm::quat(glm::radians(pose[i].euler)));
    }
}

// ---- poses -----------------------------------------------------------------
// Axes: the character faces +z with +x on its right. A limb hangs along -y from
// its joint, so a negative x angle swings it forward and a z angle away from
// the side (negative on the left, positive on the right).

CharacterRig::Pose CharacterRig::WalkPose(float amplitude, bool armsSwing) const {
    Pose p;
    float s = std::sin(_walkPhase);
    float legSwing = 32.0f * amplitude * s;
    p[LegL].euler.x = legSwing;
    p[LegR].euler.x = -legSwing;
    // The legs swing by equal and opposite angles, so one drop suits both. At full amplitude the
    // swing peaks at 32 degrees and the hips sink 0.5 * (1 - cos 32°), about 0.076. The legs are
    // not children of the body, so all three are lowered; the head, arms and bag follow the body.
    float drop = HipDrop(_legLength, legSwing);
    for (Bone b : {Body, LegL, LegR}) p[b].offset.y = -drop;
    if (armsSwing) {
        p[ArmL].euler = {-28.0f * amplitude * s, 0.0f, -6.0f};
        p[ArmR].euler = {28.0f * amplitude * s, 0.0f, 6.0f};
    }
    p[Body].euler = {5.0f * amplitude, 6.0f * amplitude * s, 0.0f};
    // The head inherits the body's twist, so -5 against 6 leaves it nearly facing ahead.
    p[Head].euler = {-2.0f * amplitude, -5.0f * amplitude * s, 0.0f};
    // The absolute cosine peaks twice per stride, as the legs pass each other.
    p[Bag].euler.x = -3.0f * amplitude * std::abs(std::cos(_walkPhase));
    return p;
}

CharacterRig::Pose CharacterRig::CheerPose(float t) const {
    // The legs keep doing what the parameters ask (riding, walking); standing,
    // the whole figure hops twice.
    std::string_view base = animator ? DesiredCharacterState(*animator) : CharacterStates::Idle;
    // PoseFor calls back into this method for Cheer, so the base state must be a different one or
    // the recursion would not end.
    Pose p = PoseFor(base, t);
    float shake = 12.0f * Wave(3.0f, t);
    p[ArmL].euler = {-10.0f, 0.0f, -150.0f - shake};
    p[ArmR].euler = {-10.0f, 0.0f, 150.0f + shake};
    p[Head].euler = {-12.0f, 0.0f, 0.0f};
    if (base != CharacterStates::Walk && base != CharacterStates::Ride && base != CharacterStates::Carry) {
        // One hop per 0.6 seconds: up for the first 0.3, peaking at 0.16, then on the ground while
        // the sine is negative.
        float hop = 0.16f * std::max(0.0f, Wave(1.0f / 0.6f, t));
        for (Bone b : {Body, LegL, LegR}) p[b].offset.y = hop;
        p[LegL].euler = {0.0f, 0.0f, -6.0f};
        p[LegR].euler = {0.0f, 0.0f, 6.0f};
    }
    return p;
}

CharacterRig::Pose CharacterRig::PoseFor(std::string_view state, float t) const {
    // Standing gives 0.55, speed 4.5 gives 1.0 with the default fullStrideSpeed, and the cap of
    // 1.15 is reached at 6. The speed is divided by fullStrideSpeed, which must be above zero.
    float walkAmplitude = std::clamp(0.55f + 0.45f * _groundSpeed / fullStrideSpeed, 0.55f, 1.15f);

    if (state == CharacterStates::Walk) return WalkPose(walkAmplitude, true);

    if (state == CharacterStates::Carry) {
        // Arms hold the bag in front; the legs only step when actually moving.
        Pose p = WalkPose(std::clamp(_groundSpeed / fullStrideSpeed, 0.0f, 1.1f), false);
        p[ArmL].euler = {-70.0f, 0.0f, 12.0f};
        p[ArmR].euler = {-70.0f, 0.0f, -12.0f};
        // Replaces the forward lean set by WalkPose with a slight backward one.
        p[Body].euler.x = -3.0f;
        return p;
    }

    if (state == CharacterStates::Ride) {
        // Side-on stance on the board, knees soft, arms out for balance.
        Pose p;
        float sway = Wave(0.6f, t);
        float lift = 0.10f + 0.012f * sway;
        for (Bone b : {Body, LegL, LegR}) p[b].offset.y = lift;
        // The body sinks 0.03 relative to the legs, which gives the impression of bent knees.
        p[Body].offset.y -= 0.03f;
        p[Body].euler = {4.0f, 30.0f, 3.0f * sway};
        p[Head].euler = {0.0f, -25.0f, -2.0f * sway};
        p[ArmL].euler = {0.0f, 0.0f, -50.0f + 6.0f * sway};
        p[ArmR].euler = {0.0f, 0.0f, 50.0f - 6.0f * sway};
        // The legs hang from the root, so they need their own 30 degree turn to match the body.
        p[LegL].euler = {0.0f, 30.0f, -10.0f};
        p[LegR].euler = {0.0f, 30.0f, 10.0f};
        return p;
    }

    if (state == CharacterStates::Dance) {
        // Bounce on every beat, sway every two, arms pumping in turn.
        Pose p;
        float beat = std::abs(Wave(1.0f, t));
        float sway = Wave(0.5f, t);
        p[Body].offset.y = -0.04f * beat;
        p[Body].euler = {0.0f, 0.0f, 8.0f * sway};
        p[Head].euler = {-4.0f * beat, 0.0f, -6.0f * sway};
        p[ArmL].euler = {-20.0f, 0.0f, -35.0f - 35.0f * beat};
        // A quarter cycle behind the left arm's beat: when the left is at 70 degrees the right is
        // at 35, and the other way round.
        p[ArmR].euler = {-20.0f, 0.0f, 35.0f + 35.0f * std::abs(Wave(1.0f, t, glm::half_pi<float>()))};
        p[LegL].euler.z = -4.0f * sway;
        p[LegR].euler.z = -4.0f * sway;
        return p;
    }

    if (state == CharacterStates::RunningMan) {
        Pose p;
        // Runs on the state's time instead of the walk phase, so the steps keep their tempo even
        // when the figure stands still.
        float s = Wave(2.0f, t);
        float legSwing = 28.0f * s;
        p[LegL].euler.x = legSwing;
        p[LegR].euler.x = -legSwing;
        float drop = HipDrop(_legLength, legSwing);
        for (Bone b : {Body, LegL, LegR}) p[b].offset.y = -drop;
        p[Body].offset.y += 0.03f * std::abs(Wave(2.0f, t, glm::half_pi<float>()));
        p[Body].euler.x = 6.0f;
        // Twice the leg frequency, so both arms pump together once per step, between -70 and -20
        // degrees.
        float pump = -45.0f - 25.0f * Wave(4.0f, t);
        p[ArmL].euler = {pump, 0.0f, -8.0f};
        p[ArmR].euler = {pump, 0.0f, 8.0f};
        p[Head].euler.x = 6.0f * Wave(4.0f, t);
        return p;
    }

    if (state == CharacterStates::Dispose) {
        // Heaving the load forward, again and again.
        Pose p;
        float heave = Wave(1.0f / 1.2f, t);
        p[ArmL].euler = {-60.0f - 40.0f * heave, 0.0f, 8.0f};
        p[ArmR].euler = {-60.0f - 40.0f * heave, 0.0f, -8.0f};
        p[Body].euler.x = 12.0f + 8.0f * heave;
        p[Head].euler.x = 5.0f;
        p[Body].offset.y = -0.02f * (1.0f + heave);
        return p;
    }

    if (state == CharacterStates::Wave) {
        Pose p = IdlePose(t);
        p[ArmR].euler = {-10.0f, 0.0f, 145.0f + 20.0f * Wave(1.6f, t)};
        p[Head].euler.z = 6.0f;
        p[Body].euler.z = -3.0f;
        return p;
    }

    if (state == CharacterStates::Cheer) return CheerPose(t);

    // Idle and any unrecognised state name end up here.
    return IdlePose(t);
}

}  // namespace content
