// Where a camera would like to be: a priority, an optional target to follow at
// an offset and an optional target to aim at. The brain on the main camera
// moves the camera to the highest-priority enabled one (see CameraBrain.h).
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class VirtualCamera : public Component {
public:
    int priority = 10;                           // the highest enabled one is live; ties go to the one enabled last
    Ref<GameObject> follow;                      // empty: the camera stays where this object stands
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};  // world axes, from the follow target's position
    Ref<GameObject> lookAt;                      // empty: the camera keeps this object's rotation
    glm::vec3 aimOffset{0.0f};                   // world axes, added to the look-at target's position
    float fieldOfView = 60.0f;                   // vertical, degrees; the brain hands it to the camera

    struct State {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    // Moves this object to where its targets put it and returns that pose.
    // The brain calls it every LateUpdate for the cameras it blends.
    State UpdateState();

    // Order in which virtual cameras went live (enabled or Prioritize()d);
    // the larger wins a tie in priority.
    uint64_t activation() const { return _activation; }
    // Wins ties from now on, as if it had just been enabled.
    void Prioritize();

    void OnEnable() override;

private:
    uint64_t _activation = 0;
};

}  // namespace engine
