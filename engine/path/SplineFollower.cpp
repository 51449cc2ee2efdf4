/*
 * Turns elapsed time into progress, a share of the path's length from 0 to 1, and progress into a
 * pose. Update advances the share and ApplyPose asks the path for the matching point and
 * direction, so both follow modes share one state. Restart sets the share, clears the ended flag
 * and poses at once.
 */
#include "engine/path/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void SplineFollower::SetOnEnd(std::function<void(float)> fn, const Object* owner) {
    _onEnd = std::move(fn);
    _hasOwner = owner != nullptr;
    _onEndOwner = owner ? owner->Id() : ObjectId{};
}

void SplineFollower::Restart(float percent) {
    // NaN would pass through clamp unchanged, so non-finite values become 0 first.
    _percent = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 1.0f);
    _ended = false;
    follow = true;
    ApplyPose();
}

void SplineFollower::ApplyPose() {
    SplinePath* path = spline.Get();
    if (!path) return;
    float length = path->Length();
    float d = _percent * length;
    transform().SetPosition(path->EvaluateAtDistance(d));
    if (!rotateToTangent || length <= 0.0f) return;
    glm::vec3 dir = path->TangentAtDistance(d);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // A vertical tangent is parallel to +y and would leave the look rotation undefined, so +z
    // serves as up there.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    transform().SetRotation(glm::quatLookAtLH(dir, up));
}

void SplineFollower::Start() { ApplyPose(); }

void SplineFollower::Update() {
    SplinePath* path = spline.Get();
    if (!path || !follow || _ended) return;

    float step = 0.0f;
    if (followMode == SplineFollowMode::Duration) {
        step = duration > 0.0f ? Time::deltaTime / duration : 1.0f;
    } else {
        float length = path->Length();
        step = length > 0.0f ? std::max(speed, 0.0f) * Time::deltaTime / length : 1.0f;
    }
    _percent += step;

    // Summed steps fall a hair short of 1 on the frame a timed ride should end.
    bool reachedEnd = _percent >= 1.0f - 1e-5f;
    if (reachedEnd) {
        if (wrapMode == SplineWrapMode::Loop) {
            // The overshoot carries into the next lap: 1.3 becomes 0.3. A step spanning several
            // laps still reports once.
            _percent = _percent >= 1.0f ? _percent - std::floor(_percent) : 0.0f;
        } else {
            _percent = 1.0f;
            _ended = true;
        }
    }
    ApplyPose();

    if (reachedEnd && _onEnd && (!_hasOwner || Object::IsAlive(_onEndOwner))) {
        // The callback may destroy this object or replace the callback: call a copy.
        auto fn = _onEnd;
        // Kept last, since no member may be touched once the callback has run.
        fn(1.0f);
    }
}

}  // namespace engine
