/*
 * Drives a channel from a start to an end by elapsed time. The static factories build the channel,
 * hand it to a world's TweenSystem and return the new tween for its setup chain. Advance adds time
 * and, once the delay is over, calls Begin once to capture the start; after that it turns time
 * into a loop index and a progress, which ApplyAt eases and passes to the channel. User callbacks
 * run only while the guarded objects live, and _ended is final: once set, nothing here clears it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Sections: channels of transforms, making tweens, cancelling, setup, running.

// ---- channels of transforms -------------------------------------------------

namespace {

// Rotations are quaternions end to end: euler angles are only how the target
// is written, so no gimbal lock bends the path.
class RotationChannel final : public TweenChannel {
public:
    RotationChannel(Transform& t, const glm::vec3& eulerTo, bool local) : _t(&t), _euler(eulerTo), _local(local) {}

    // The start is read when the tween begins, not when it is made, so a rotation changed during
    // the delay is still the starting point. Multiplying the turn on the right of _start makes it
    // about the object's own axes.
    void Begin(bool relative) override {
        _relative = relative;
        _start = _local ? _t->localRotation() : _t->rotation();
        _end = relative ? _start * glm::quat(glm::radians(_euler)) : glm::quat(glm::radians(_euler));
    }

    void Apply(float eased, int loop) override {
        glm::quat q;
        if (_relative) {
            // The angles are scaled before they become a quaternion, because a quaternion cannot
            // tell 360 degrees from 0. With 360 about y, eased 0.25 gives 90 degrees, and the same
            // point in loop 1 gives 450.
            q = _start * glm::quat(glm::radians(_euler * (eased + static_cast<float>(loop))));
        } else {
            // The ends are taken as they are, not through slerp, so its rounding cannot shift
            // them. Eased values outside 0 to 1, as from overshooting curves, go to slerp and turn
            // past the ends.
            q = eased == 0.0f ? _start : eased == 1.0f ? _end : glm::slerp(_start, _end, eased);
            if (loop != 0) {
                // The rotation that carries _start to _end, repeated once for each earlier loop:
                // with a 90 degree step, loop 2 starts 180 degrees further on. It multiplies from
                // the left because it is expressed in the space of _start and _end, not about the
                // object's own axes.
                glm::quat step = _end * glm::inverse(_start);
                if (step.w < 0.0f) step = -step;  // the short way round
                float angle = glm::angle(step);
                // A step this small has no dependable axis, so it adds nothing.
                if (angle > 1e-6f) q = glm::angleAxis(angle * static_cast<float>(loop), glm::axis(step)) * q;
            }
            q = glm::normalize(q);
        }
        if (_local)
            _t->SetLocalRotation(q);
        else
            _t->SetRotation(q);
    }

private:
    Transform* _t;  // lives as long as its GameObject, which guards the tween
    glm::vec3 _euler;
    bool _local;
    bool _relative = false;
    glm::quat _start{1, 0, 0, 0};
    glm::quat _end{1, 0, 0, 0};
};

std::unique_ptr<TweenChannel> Vec3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                                   const glm::vec3& to) {
    return std::make_unique<ValueChannel<glm::vec3>>(std::move(get), std::move(set), to);
}

// The setter reads the whole position again on every write and replaces one component, so changes
// others make to the remaining axes between frames survive.
std::unique_ptr<TweenChannel> Axis(Transform* t, int axis, bool world, float to) {
    auto get = [t, axis, world] { return (world ? t->position() : t->localPosition())[axis]; };
    auto set = [t, axis, world](const float& v) {
        glm::vec3 p = world ? t->position() : t->localPosition();
        p[axis] = v;
        if (world)
            t->SetPosition(p);
        else
            t->SetLocalPosition(p);
    };
    return std::make_unique<ValueChannel<float>>(get, set, to);
}

// Negative, NaN and infinite times become 0, so durations and delays are finite and never
// negative.
float Seconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

}  // namespace

// ---- making tweens ------------------------------------------------------------

Tween::TransformArg::TransformArg(GameObject& obj) : transform(&obj.transform()) {}

Tween::Tween(uint64_t id, std::unique_ptr<TweenChannel> channel, float seconds)
    : _id(id), _channel(std::move(channel)), _duration(Seconds(seconds)) {}

Tween::~Tween() = default;

// For tweens with no transform to name a world, so the current one is used. Without an owner the
// tween gets no guard and no target to be killed by.
Tween& Tween::Make(std::unique_ptr<TweenChannel> channel, const Object* owner, float seconds) {
    World* world = World::Current();
    if (!world) {
        Log::Error("[Tween] no world is running: the tween is dropped");
        return Dead();
    }
    Tween& t = world->GetSystem<TweenSystem>().Add(std::move(channel), seconds);
    if (owner) t.SetTarget(*owner);
    return t;
}

// Takes the world from the object itself, not the current one, and makes the GameObject the
// target. That is why the Transform overloads of Kill and IsTweening forward to the GameObject.
Tween& Tween::MakeOn(std::unique_ptr<TweenChannel> channel, Transform& tr, float seconds) {
    GameObject& obj = tr.gameObject();
    Tween& t = obj.world().GetSystem<TweenSystem>().Add(std::move(channel), seconds);
    t.SetTarget(obj);
    return t;
}

// One shared instance serves every caller, so a setup chain always has something to write to. Its
// id of 0 makes SetTarget and SetLink do nothing, and _ended makes Advance and Kill return at
// once.
Tween& Tween::Dead() {
    static Tween dead(0, nullptr, 0.0f);
    // Forget whatever the last caller hung on it.
    dead._ended = true;
    dead._guards.clear();
    dead._curve.reset();
    dead._onStart = dead._onUpdate = dead._onStepComplete = dead._onComplete = dead._onKill = nullptr;
    return dead;
}

Tween& Tween::Scale(TransformArg obj, const glm::vec3& to, float seconds) {
    Transform* t = obj.transform;
    return MakeOn(Vec3([t] { return t->localScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); }, to), *t,
                  seconds);
}

Tween& Tween::Scale(TransformArg obj, float to, float seconds) { return Scale(obj, glm::vec3(to), seconds); }

Tween& Tween::Move(TransformArg obj, const glm::vec3& worldTo, float seconds) {
    Transform* t = obj.transform;
    return MakeOn(Vec3([t] { return t->position(); }, [t](const glm::vec3& v) { t->SetPosition(v); }, worldTo), *t,
                  seconds);
}

Tween& Tween::MoveY(TransformArg obj, float worldY, float seconds) {
    return MakeOn(Axis(obj.transform, 1, true, worldY), *obj.transform, seconds);
}

Tween& Tween::LocalMove(TransformArg obj, const glm::vec3& to, float seconds) {
    Transform* t = obj.transform;
    return MakeOn(Vec3([t] { return t->localPosition(); }, [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to), *t,
                  seconds);
}

Tween& Tween::LocalMoveX(TransformArg obj, float to, float seconds) {
    return MakeOn(Axis(obj.transform, 0, false, to), *obj.transform, seconds);
}
Tween& Tween::LocalMoveY(TransformArg obj, float to, float seconds) {
    return MakeOn(Axis(obj.transform, 1, false, to), *obj.transform, seconds);
}
Tween& Tween::LocalMoveZ(TransformArg obj, float to, float seconds) {
    return MakeOn(Axis(obj.transform, 2, false, to), *obj.transform, seconds);
}

Tween& Tween::AnchorMoveY(RectTransform& rect, float to, float seconds) {
    // The lambdas hold a Ref and test it before each use, because the rect may be gone by the time
    // they are called.
    Ref<RectTransform> ref = &rect;
    return To<float>(
        rect, [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
        [ref](const float& y) {
            if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
        },
        to, seconds);
}

Tween& Tween::Rotate(TransformArg obj, const glm::vec3& eulerTo, float seconds) {
    return MakeOn(std::make_unique<RotationChannel>(*obj.transform, eulerTo, false), *obj.transform, seconds);
}

Tween& Tween::LocalRotate(TransformArg obj, const glm::vec3& eulerTo, float seconds) {
    return MakeOn(std::make_unique<RotationChannel>(*obj.transform, eulerTo, true), *obj.transform, seconds);
}

// The getter returns the fixed from value and the user's callback serves as the setter, so it is
// called whenever the channel writes.
Tween& Tween::Value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    return Make(std::make_unique<ValueChannel<float>>([from] { return from; }, std::move(onUpdate), to), nullptr,
                seconds);
}

Tween& Tween::Value(const Object& owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
    return Make(std::make_unique<ValueChannel<float>>([from] { return from; }, std::move(onUpdate), to), &owner,
                seconds);
}

Tween& Tween::Color(const Object& owner, std::function<glm::vec4()> getter,
                    std::function<void(const glm::vec4&)> setter, const glm::vec4& to, float seconds) {
    return To<glm::vec4>(owner, std::move(getter), std::move(setter), to, seconds);
}

Tween& Tween::Alpha(const Object& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float seconds) {
    return To<float>(owner, std::move(getter), std::move(setter), to, seconds);
}

// ---- cancelling ---------------------------------------------------------------

namespace {
// Gives null when there is no world or no tween system; the callers treat that as nothing to
// cancel.
TweenSystem* CurrentTweens() {
    World* world = World::Current();
    return world ? world->FindSystem<TweenSystem>() : nullptr;
}
}  // namespace

int Tween::Kill(const Object& target, bool complete) {
    TweenSystem* tweens = CurrentTweens();
    return tweens ? tweens->Kill(target.Id(), complete) : 0;
}

int Tween::Kill(Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

bool Tween::IsTweening(const Object& target) {
    TweenSystem* tweens = CurrentTweens();
    return tweens && tweens->IsTweening(target.Id());
}

bool Tween::IsTweening(Transform& target) { return IsTweening(target.gameObject()); }

void Tween::KillAll(bool complete) {
    if (TweenSystem* tweens = CurrentTweens()) tweens->KillAll(complete);
}

// Without complete, the value stays where it is and only OnKill is called. _ended is set before
// that callback, so a Kill made from inside it returns at once. If an owner is gone, the tween
// ends with no callback.
void Tween::Kill(bool complete) {
    if (_ended) return;
    if (!OwnersAlive()) {
        _ended = true;
        return;
    }
    if (!complete) {
        _ended = true;
        if (_onKill) _onKill();
        return;
    }
    // Completing during the delay still has to capture the start, which relative and looping
    // channels build on, and OnStart comes before the first write as usual. The tween goes no
    // further if that callback ended it.
    if (!_started) {
        Begin();
        if (!Fire(_onStart)) return;
    }
    // An endless tween lands at the end of the loop it is in.
    int loop = _loops > 0 ? _loops - 1 : 0;
    // With delay 1, duration 2 and _time 6, floor(5 / 2) puts an endless tween in loop 2. The
    // index matters: in a yoyo it decides which end is written, in an incremental tween how many
    // steps are added.
    if (_loops < 0 && _duration > 0.0f && _time > _delay)
        loop = static_cast<int>(std::floor((_time - _delay) / _duration));
    ApplyAt(loop, 1.0f);
    Finish();
}

// ---- setup --------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // ApplyAt prefers a curve when there is one, so it is dropped here for the named ease to take
    // effect.
    _ease = ease;
    _curve.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = Seconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Every negative count becomes -1 and 0 becomes 1, so _loops is never 0 and the code below
    // tells endless from finite by sign alone.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

// Passed to the channel once, in Begin, so it has to be set before the tween starts.
Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return *this;
}

// Guards only add up: a new target does not release the earlier one, and the tween ends when the
// first of them goes.
void Tween::Guard(const Object& obj) {
    _guards.push_back(obj.Id());
    // A component may outlive nothing of its object: the tween goes with either.
    if (auto* c = dynamic_cast<const Component*>(&obj)) _guards.push_back(c->gameObject().Id());
}

Tween& Tween::SetTarget(const Object& target) {
    if (_id == 0) return *this;  // the dead tween guards nothing
    _target = target.Id();
    Guard(target);
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (_id == 0) return *this;
    Guard(owner);
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    _onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    _onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    _onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    _onKill = std::move(fn);
    return *this;
}

// ---- running ------------------------------------------------------------------

float Tween::elapsed() const {
    if (!_started) return 0.0f;
    double e = _time - _delay;
    // The last frame usually runs past the end, so the time is capped: two loops of 0.5 seconds
    // report 1.0 even when 1.03 have passed.
    if (_loops > 0) e = std::min(e, static_cast<double>(_duration) * _loops);
    return static_cast<float>(e);
}

// A tween with no guards counts as alive.
bool Tween::OwnersAlive() const {
    for (ObjectId id : _guards) {
        Object* o = Object::Find(id);
        if (!o || o->IsDestroying()) return false;
    }
    return true;
}

// Owners are checked again after the call because the callback may destroy them or kill this
// tween. An empty callback still gets the check, so callers can rely on the result either way.
bool Tween::Fire(const Callback& fn) {
    if (fn && OwnersAlive()) fn();
    if (!OwnersAlive()) _ended = true;
    return !_ended;
}

void Tween::Begin() {
    _started = true;
    if (_channel) _channel->Begin(_relative);
}

void Tween::ApplyAt(int loop, float progress) {
    if (!_channel) return;
    float t = progress;
    int whole = 0;
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - progress;
    if (_loopType == LoopType::Incremental) whole = loop;
    _channel->Apply(_curve ? _curve->Evaluate(t) : EvaluateEase(_ease, t), whole);
}

// _ended is set first, so a Kill from inside OnComplete does nothing and OnKill still runs just
// once. Owners are checked between the two because OnComplete may destroy them.
void Tween::Finish() {
    _ended = true;
    if (_onComplete && OwnersAlive()) _onComplete();
    if (_onKill && OwnersAlive()) _onKill();
}

// One step of the tween. The order is fixed: owners, time, delay, start, value, OnUpdate,
// OnStepComplete, then Finish; a callback that ends the tween stops the rest.
void Tween::Advance(float dt) {
    if (_ended) return;
    if (!OwnersAlive()) {
        _ended = true;  // silently: the target is gone
        return;
    }
    if (!(dt > 0.0f)) return;  // paused: nothing moves, nothing is called
    _time += dt;
    if (_time < _delay) return;
    if (!_started) {
        Begin();
        if (!Fire(_onStart)) return;
    }

    // Time beyond the delay counts toward the first loop: with delay 0.1 and _time 0.13, play
    // begins 0.03 seconds in.
    double e = _time - _delay;
    int loop;
    float progress;
    bool finished;
    if (_duration <= 0.0f) {
        // Nothing to play: a zero-length tween (looping or not) completes at once.
        finished = true;
        // An endless tween of no length would never finish and would divide by zero below, so it
        // becomes a single loop.
        if (_loops < 0) _loops = 1;
        loop = _loops - 1;
        progress = 1.0f;
    } else if (_loops > 0 && e >= static_cast<double>(_duration) * _loops) {
        finished = true;
        loop = _loops - 1;
        progress = 1.0f;
    } else {
        finished = false;
        // With duration 0.5 and e 1.3, the loop is 2 and the progress (1.3 - 1.0) / 0.5 = 0.6.
        loop = static_cast<int>(std::floor(e / _duration));
        progress = static_cast<float>((e - static_cast<double>(loop) * _duration) / _duration);
    }

    ApplyAt(loop, progress);
    if (!Fire(_onUpdate)) return;
    // A long frame can cross several loops. The value is written once, for the newest, but
    // OnStepComplete is called for each loop passed: going from loop 0 to loop 3 calls it three
    // times. A finished tween counts all its loops, so the last one is reported before OnComplete.
    int done = finished ? _loops : loop;
    while (_loopsDone < done) {
        ++_loopsDone;
        if (!Fire(_onStepComplete)) return;
    }
    if (finished) Finish();
}

}  // namespace engine
