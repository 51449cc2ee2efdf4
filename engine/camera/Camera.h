// Cameras: the Camera component the town is drawn through, virtual cameras
// that say where a camera would like to be, and the brain on the main camera
// that follows the highest-priority virtual camera.
//   Camera         perspective lens; view and projection matrices (GL clip
//                  space); world <-> screen conversions and rays through a
//                  screen point
//   VirtualCamera  priority, follow target and offset, aim target and offset
//   CameraBrain    runs in LateUpdate: picks the live virtual camera, moves the
//                  camera there and blends about half a second on a change
// Depends on engine/core only; no GL here. Axes as everywhere in the engine:
// +z forward, +x right, +y up. Screen points are pixels from the bottom-left
// corner of the window (see Screen.h).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // world units in front of the camera
    float farClipPlane = 1000.0f;
    float aspectOverride = 0.0f;  // width / height; 0 follows the screen
    glm::vec4 backgroundColor{0.55f, 0.80f, 0.95f, 1.0f};

    // The first enabled camera tagged "MainCamera" in the current world, else
    // the first enabled camera at all; null when there is none. Pointer only
    // for the length of the call; keep a Ref<Camera> across frames.
    static Camera* main();

    float aspect() const;
    // World to GL eye space (the eye looks down -z there); no scale.
    glm::mat4 viewMatrix() const;
    // Eye to clip space, depth -1..1 between the clip planes.
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // x, y: screen pixels; z: distance in front of the camera along its
    // forward axis, in world units (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // As above with x, y from 0 to 1 across the screen.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // screen.z is the distance in front of the camera the point lies at.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Starts on the near plane and runs through the screen point.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;

private:
    struct Basis {
        glm::vec3 position, right, up, forward;
        float tanHalfY, tanHalfX;
    };
    Basis GetBasis() const;
};

}  // namespace engine
