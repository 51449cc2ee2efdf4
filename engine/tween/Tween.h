// Tweens: a value driven from where it is to where it should be over some
// seconds, with an easing curve, a delay, loops and callbacks. Every slide,
// bounce, pulse and flight of the game is one.
//
// What it owns: nothing but the tweens themselves; they live in the world's
// TweenSystem and advance in the after-update phase of the frame (after every
// Update, before LateUpdate), by scaled time unless SetUpdate(true).
// Depends on: engine/core (World, Object, Transform, Time); engine/ui for the
// rect transform of AnchorMoveY.
//
// Lifetime: a tween has a target (the object Kill(target) finds it by; for
// transform tweens the GameObject) and may have a link (SetLink, another
// object it lives and dies with). When either is destroyed (or is being
// destroyed) the tween ends silently: no callback of it is ever called again.
// A Value tween made without an owner has no such guard, so give it one
// whenever its callbacks reach into a component.
//
// Handles: the Tween& a factory returns is for the setup chain that follows
// it; a finished or killed tween is freed at the end of the next tween walk.
// Keep a TweenRef to hold on to a tween across frames.
//
// Example:
//   Tween::LocalMoveY(doorUp, 1.5f, 0.4f).OnComplete([this] { ShowBag(); });
//   Tween::Scale(bag, 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
//   Tween::Kill(bag);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ValueChannel.h"

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class TweenSystem;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run back from the end value to the start value
    Incremental,  // every loop adds the whole change again (a staircase)
};

class Tween {
public:
    using Callback = std::function<void()>;

    // The object a transform tween moves; a GameObject or its Transform.
    struct TransformArg {
        TransformArg(Transform& t) : transform(&t) {}
        TransformArg(GameObject& obj);
        Transform* transform;
    };

    // Tweens without SetEase ease out (quadratic): slides settle instead of stopping dead.
    static inline Ease defaultEase = Ease::OutQuad;

    // ---- transform tweens (target: the GameObject) ------------------------
    static Tween& Scale(TransformArg obj, const glm::vec3& to, float seconds);  // local scale
    static Tween& Scale(TransformArg obj, float to, float seconds);             // uniform local scale
    static Tween& Move(TransformArg obj, const glm::vec3& worldTo, float seconds);
    static Tween& MoveY(TransformArg obj, float worldY, float seconds);
    static Tween& LocalMove(TransformArg obj, const glm::vec3& to, float seconds);
    // One axis only: the other two stay free for whoever else moves the object.
    static Tween& LocalMoveX(TransformArg obj, float to, float seconds);
    static Tween& LocalMoveY(TransformArg obj, float to, float seconds);
    static Tween& LocalMoveZ(TransformArg obj, float to, float seconds);
    // A UI element's anchored y, the x left free; the target is the rect
    // transform, and the tween dies with it.
    static Tween& AnchorMoveY(RectTransform& rect, float to, float seconds);
    // Euler angles in degrees. Absolute rotations take the shortest way to the
    // target orientation; relative ones (SetRelative) turn by the given angles
    // about the object's own axes, so a relative 360 is one whole turn.
    static Tween& Rotate(TransformArg obj, const glm::vec3& eulerTo, float seconds);
    static Tween& LocalRotate(TransformArg obj, const glm::vec3& eulerTo, float seconds);

    // ---- plain values -----------------------------------------------------
    // onUpdate receives the value every frame the tween runs.
    static Tween& Value(float from, float to, float seconds, std::function<void(float)> onUpdate);
    static Tween& Value(const Object& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);

    // Any property behind a getter and a setter: float or a glm vector. The
    // owner is the target; the tween dies with it.
    template <typename T>
    static Tween& To(const Object& owner, std::function<std::type_identity_t<T>()> getter,
                     std::function<void(const std::type_identity_t<T>&)> setter, const T& to, float seconds) {
        return Make(std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), to), &owner, seconds);
    }
    template <typename T>
    static Tween& To(std::function<std::type_identity_t<T>()> getter,
                     std::function<void(const std::type_identity_t<T>&)> setter, const T& to, float seconds) {
        return Make(std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), to), nullptr, seconds);
    }
    // Colours are RGBA in glm::vec4; alpha is a float in [0, 1].
    static Tween& Color(const Object& owner, std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, const glm::vec4& to, float seconds);
    static Tween& Alpha(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                        float seconds);

    // ---- cancelling -------------------------------------------------------
    // Every tween whose target is this object. complete: jump to the end value
    // and call OnComplete first (else the value stays where it is). OnKill is
    // called either way. Returns the number of tweens ended.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(Transform& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(Transform& target);
    static void KillAll(bool complete = false);

    // ---- setup (chain these right after making the tween) -----------------
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);  // the curve from time 0 to 1 is the progress
    Tween& SetDelay(float seconds);
    // loops: how many times to play; -1 plays for ever (and never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);
    // true: runs on unscaled time, through pauses (time scale 0).
    Tween& SetUpdate(bool unscaledTime);
    // The object Kill(target) finds this tween by from now on. The tween also
    // dies with it, and still with the object it was made on.
    Tween& SetTarget(const Object& target);
    // Another object the tween dies with (the component whose callbacks it calls).
    Tween& SetLink(const Object& owner);

    // When the delay is over, before the first value is written.
    Tween& OnStart(Callback fn);
    // Every frame the tween runs, after the value is written.
    Tween& OnUpdate(Callback fn);
    // At the end of every loop, the last one too.
    Tween& OnStepComplete(Callback fn);
    // Once, on the frame the end value is written.
    Tween& OnComplete(Callback fn);
    // Once, when the tween ends by completing or by being killed (not when its
    // target was destroyed).
    Tween& OnKill(Callback fn);

    // ---- state ------------------------------------------------------------
    // Not yet completed, killed or dropped with its target.
    bool IsActive() const { return !_ended && OwnersAlive(); }
    // The delay is over.
    bool IsPlaying() const { return _started && IsActive(); }
    void Kill(bool complete = false);
    uint64_t id() const { return _id; }
    ObjectId target() const { return _target; }
    float duration() const { return _duration; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    // Seconds played since the delay ended (0 before).
    float elapsed() const;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween();

private:
    friend class TweenSystem;
    Tween(uint64_t id, std::unique_ptr<TweenChannel> channel, float seconds);

    static Tween& Make(std::unique_ptr<TweenChannel> channel, const Object* owner, float seconds);
    static Tween& MakeOn(std::unique_ptr<TweenChannel> channel, Transform& t, float seconds);
    // Handed out when there is no world to run a tween in: takes any setup, never runs.
    static Tween& Dead();

    void Advance(float dt);
    void Begin();
    void ApplyAt(int loop, float progress);
    void Finish();
    void Guard(const Object& obj);
    bool OwnersAlive() const;
    // Calls fn while the owners live; false when the tween may not go on
    // (it ended in the callback, or its owners are gone).
    bool Fire(const Callback& fn);

    uint64_t _id;
    std::unique_ptr<TweenChannel> _channel;
    ObjectId _target;
    // Everything the tween dies with: the target, the GameObject of a target
    // or link that is a component, the links.
    std::vector<ObjectId> _guards;
    float _duration;
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = defaultEase;
    std::optional<AnimationCurve> _curve;
    bool _relative = false;
    bool _unscaled = false;
    double _time = 0.0;  // since creation, delay included
    int _loopsDone = 0;
    bool _started = false;
    bool _ended = false;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

}  // namespace engine
