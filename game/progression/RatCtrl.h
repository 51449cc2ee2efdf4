// One rat let loose by a notification: it runs from the player when he comes
// near, and is caught by running into it or by holding it in the vacuum's
// reach for two seconds and pulling it in while walking. Each rat pays a
// small prize once.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"

namespace game {

class RatCtrl : public engine::Component {
public:
    engine::Ref<engine::NavAgent> agent;
    float minDistance = 6.0f;               // metres: it runs when the player is closer
    float speed = 8.0f;                     // factor of the pull
    engine::Ref<engine::GameObject> point;  // the vacuum's intake point
    bool onVacuum = false;                  // being pulled in
    bool ending = false;                    // in the vacuum's reach, the countdown runs
    bool isMagnet = false;                  // pulled during the last frame
    glm::vec3 iniScale{1.0f};
    float timerDelay = 2.0f;  // seconds in reach before the pull

    // The game's own numbers.
    static constexpr float kCaptureSeconds = 2.0f;
    static constexpr float kPullReach = 5.0f;    // metres over which the move curve runs
    static constexpr float kShrinkReach = 3.0f;  // metres over which the scale curve runs
    static constexpr float kCaughtScale = 0.2f;  // x scale at which a pulled rat is in
    static constexpr float kPulledHeight = 0.25f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void PullTowardTheVacuum(float dt);
    void Caught();
    void BounceBack();
    bool _started = false;
    bool _caught = false;  // the prize is paid once, however the rat is caught
};

}  // namespace game
