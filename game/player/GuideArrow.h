// The arrow at the character's feet that points at whatever the hub names as
// the target (the tutorial's steps, the coin machine when the bag is full).
// It bobs toward the target until the character reaches a target's trigger
// volume; then it goes away, and at the tutorial's walking step reaching the
// target moves the tutorial on. The holder follows the character after every
// frame's updates and carries a trigger volume and a kinematic body of its own.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

namespace game {

class GuideArrow : public engine::Component {
public:
    // The arrow's place on the holder and how it bobs: the game's own numbers.
    static constexpr glm::vec3 kArrowPosition{0.3072f, 0.77f, 0.9f};
    static constexpr float kBobToZ = 1.5f;
    static constexpr float kBobSeconds = 0.4f;
    static constexpr float kTurnRate = 180.0f;  // slerp factor per second of frame time, clamped to 1
    static constexpr float kSameSpot = 0.00001f;

    engine::Ref<engine::GameObject> arrow;  // the model, a child; hidden while there is no target
    bool _lookTarget = false;

    // The target the arrow points at while it shows; null otherwise.
    engine::Transform* target() const { return _lookTarget ? TargetTransform() : nullptr; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnArrowTarget(engine::Transform* target);
    engine::Transform* TargetTransform() const;
    glm::quat LookRotation() const;

    engine::Ref<engine::GameObject> _target;
    glm::vec3 _targetPosition{0.0f};  // where the target last was
    bool _subscribed = false;
};

}  // namespace game
