// The free recording camera: the developer nudges its follow and aim offsets
// with held buttons, and keeps them in the settings store so the framing of a
// shot survives restarts. Sits on the creative virtual camera.
#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "game/core/Collaborators.h"

namespace game {

class DebugCreativeCam : public engine::Component, public IDebugCreativeCam {
public:
    static inline DebugCreativeCam* Instance = nullptr;

    static constexpr glm::vec3 kDefaultFollow{0.0f, 5.0f, -10.0f};
    // A stored offset beyond this (or not a number) is refused for the default:
    // the camera would sit outside the town or nowhere at all.
    static constexpr float kMaxOffset = 1000.0f;  // world units

    engine::Ref<engine::VirtualCamera> vcam;
    float speed = 5.0f;  // units per second of held button

    // One step each, of speed times the frame's unscaled duration, so the
    // camera still flies while the game is paused.
    void TapUp();
    void TapDown();
    void TapRight();
    void TapLeft();
    void TapZoomIn();
    void TapZoomOut();
    void TapRotateLeft();
    void TapRotateRight();
    void TapLookUp();
    void TapLookDown();
    void ResetCam() override;
    void TapReady();
    void EnableCamera();

    void Awake() override;
    void OnDestroy() override;

private:
    float Step() const;
    void Nudge(glm::vec3 engine::VirtualCamera::*offset, int axis, float sign);
};

}  // namespace game
