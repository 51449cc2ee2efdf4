// A character that walks the ground by itself: give it a destination and it
// finds the way (NavMesh), speeds up, steers round other agents and obstacles
// (the player), and comes to rest within its stopping distance. An agent whose
// destination cannot be reached walks to the nearest point it can reach.
//
// The NavSystem moves every enabled agent in the after-update phase, with the
// scaled frame time, so destinations set in Update are walked that frame.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavAgent : public Component {
public:
    float speed = 3.5f;             // m/s, top walking speed
    float acceleration = 12.0f;     // m/s², both speeding up and braking
    float stoppingDistance = 0.0f;  // metres from the end of the way where it rests
    float radius = 0.4f;            // metres kept from other agents and obstacles
    float angularSpeed = 720.0f;    // degrees per second when turning to its heading
    bool updateRotation = true;

    void SetDestination(glm::vec3 target);
    glm::vec3 destination() const { return _destination; }
    bool hasPath() const { return _hasDestination; }
    void ResetPath();
    // Metres left along the way to where it will stop (the nearest reachable
    // point when the destination itself cannot be reached). 0 without a way.
    float remainingDistance() const;
    glm::vec3 velocity() const { return {_velocity.x, 0.0f, _velocity.y}; }
    // The way being walked, this agent's place first; empty without a way.
    const std::vector<glm::vec2>& corners() const { return _corners; }
    // Moves the agent there at once, dropping its way.
    void Warp(glm::vec3 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    glm::vec3 _destination{0.0f};
    bool _hasDestination = false;
    bool _dirty = false;  // the way must be found again
    unsigned _meshVersion = 0;
    std::vector<glm::vec2> _corners;  // [0] where the way was found
    size_t _next = 1;                 // index of the corner walked to
    glm::vec2 _velocity{0.0f};
};

// Something agents keep clear of but that moves by other means (the player).
class NavObstacle : public Component {
public:
    float radius = 0.5f;  // metres
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
