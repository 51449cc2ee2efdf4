/*
 * Each Tick chooses the live virtual camera, notes a change of choice, asks the chosen one for its
 * pose and writes that pose, or a blend towards it, to this object's transform and Camera. The
 * blend state (_from, _blendElapsed, _blending) is set when the choice changes and read by the
 * ticks that follow.
 */
#include "engine/camera/CameraBrain.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Flat at both ends: 0.25 gives about 0.156, 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

void CameraBrain::LateUpdate() { Tick(ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime); }

// Activation numbers are handed out once each by the system, so equal priorities still have a
// clear winner.
VirtualCamera* CameraBrain::Choose() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : world().GetSystem<CameraSystem>().virtualCameras()) {
        VirtualCamera* v = ref.Get();
        if (!v || v->IsDestroying() || !v->isActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation() > best->activation()))
            best = v;
    }
    return best;
}

void CameraBrain::Apply(const VirtualCamera::State& s) {
    transform().SetPosition(s.position);
    transform().SetRotation(s.rotation);
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

void CameraBrain::Tick(float dt) {
    VirtualCamera* chosen = Choose();
    if (!chosen) {
        // _hadActive stays set, so a camera that goes live after such a gap is blended to, not cut
        // to.
        _active.Reset();
        _blending = false;
        return;
    }
    if (chosen != _active.Get()) {
        // Blending from the camera's present pose, not from the old virtual
        // camera, keeps a blend that interrupts another one smooth.
        bool cut = !_hadActive || blendTime <= 0.0f;
        _active = chosen;
        _hadActive = true;
        _blending = !cut;
        // A change in mid-blend starts a new full-length blend.
        _blendElapsed = 0.0f;
        _from.position = transform().position();
        _from.rotation = transform().rotation();
        auto* cam = GetComponent<Camera>();
        _from.fieldOfView = cam ? cam->fieldOfView : chosen->fieldOfView;
    }
    // Asked for on each tick, also during a blend, so the blend closes in on a target that is
    // still moving.
    VirtualCamera::State target = chosen->UpdateState();
    if (!_blending) {
        Apply(target);
        return;
    }
    _blendElapsed += dt;
    // blendTime may be set to 0 while a blend runs; the blend then ends on this tick.
    float t = blendTime > 0.0f ? _blendElapsed / blendTime : 1.0f;
    if (t >= 1.0f) {
        _blending = false;
        Apply(target);
        return;
    }
    float k = EaseInOut(t);
    VirtualCamera::State s;
    s.position = glm::mix(_from.position, target.position, k);
    s.rotation = glm::slerp(_from.rotation, target.rotation, k);
    s.fieldOfView = _from.fieldOfView + (target.fieldOfView - _from.fieldOfView) * k;
    Apply(s);
}

}  // namespace engine
