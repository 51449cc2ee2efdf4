// Poses a townsperson's body parts every frame from the state of its animation
// controller: walking (legs and arms swing with the ground speed), riding a
// board, the dances, the cheer, waving and carrying. It only turns and shifts
// the parts' transforms about their rest pose; scales are left to game code
// (the backpack's swell) and the meshes are hung on the parts by the renderer.
#pragma once

#include <array>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace content {

class CharacterRig : public engine::Component {
public:
    enum Bone { Body, Head, ArmL, ArmR, LegL, LegR, Bag, BoneCount };

    engine::Ref<engine::Animator> animator;
    std::array<engine::Ref<engine::GameObject>, BoneCount> bones;
    // Ground speed, units per second, at which the walk swings at full stride
    // (the player's running speed at level 0).
    float fullStrideSpeed = 4.5f;

    engine::GameObject* bone(Bone b) const { return bones[b].Get(); }
    // Takes the parts' current local placement as the rest pose every motion
    // is added to. Done at start when nobody did it earlier.
    void CaptureRestPose();
    // Ground speed the rig measured from the object's movement, smoothed.
    float groundSpeed() const { return _groundSpeed; }

    void Start() override;
    void LateUpdate() override;

    // Offsets from the rest pose: a shift in the parent's space and Euler
    // angles in degrees.
    struct BonePose {
        glm::vec3 offset{0.0f};
        glm::vec3 euler{0.0f};
    };
    using Pose = std::array<BonePose, BoneCount>;
    // The pose of one state at `time` seconds into it, for the rig's current
    // walk phase and speed (tests and tools look at single poses).
    Pose PoseFor(std::string_view state, float time) const;

private:
    void MeasureSpeed(float dt);
    Pose WalkPose(float amplitude, bool armsSwing) const;
    Pose CheerPose(float time) const;
    void Apply(const Pose& pose);

    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::array<Rest, BoneCount> _rest{};
    bool _restCaptured = false;
    float _legLength = 0.5f;  // hip height at rest, for keeping the feet down
    glm::vec3 _lastPosition{0.0f};
    bool _hasLastPosition = false;
    float _groundSpeed = 0.0f;
    float _walkPhase = 0.0f;  // radians; one stride pair per 2π
};

}  // namespace content
