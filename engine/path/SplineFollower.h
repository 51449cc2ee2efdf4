// Moves its object along a SplinePath, at a speed (units per second) or over a
// duration (seconds for the whole path), optionally turning it to face along
// the path, once or round and round, and reports when it reaches the end.
//
// It moves in Update, on scaled time, only while its object is active: a bag
// created hidden sets off when it is shown. It takes its place on the path in
// Start, so it never shows a frame where it was created.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/path/SplinePath.h"

namespace engine {

enum class SplineFollowMode {
    Speed,     // `speed` world units per second along the path
    Duration,  // the whole path in `duration` seconds, whatever its length
};

enum class SplineWrapMode {
    Once,  // stops at the end; the end is reported once
    Loop,  // starts over; the end is reported on every lap
};

class SplineFollower : public Component {
public:
    Ref<SplinePath> spline;
    SplineFollowMode followMode = SplineFollowMode::Speed;
    float speed = 1.0f;     // units per second, Speed mode
    float duration = 1.0f;  // seconds, Duration mode
    SplineWrapMode wrapMode = SplineWrapMode::Once;
    bool rotateToTangent = true;  // +z along the direction of travel, +y kept up
    bool follow = true;           // false holds it where it is

    // Called with the progress at the end (1). With an owner, the call is
    // dropped once the owner is gone (a machine destroyed while its bags ride).
    void SetOnEnd(std::function<void(float)> fn, const Object* owner = nullptr);

    // Back to `percent` of the path (0..1), moving again, the end not yet reported.
    void Restart(float percent = 0.0f);
    float percent() const { return _percent; }
    bool hasEnded() const { return _ended; }
    // Puts the object where its progress says, facing along the path when asked.
    void ApplyPose();

    void Start() override;
    void Update() override;

private:
    std::function<void(float)> _onEnd;
    ObjectId _onEndOwner;
    bool _hasOwner = false;
    float _percent = 0.0f;
    bool _ended = false;
};

}  // namespace engine
