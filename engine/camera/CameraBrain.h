// Sits on the main camera and moves it to the live virtual camera: the
// highest-priority enabled one, ties going to the one that went live last.
// Runs in LateUpdate, after the targets have moved in Update. When the live
// camera changes, the brain blends from where the camera is to the new one
// over `blendTime` with an ease-in-out curve; the first choice is a cut.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"

namespace engine {

class CameraBrain : public Component {
public:
    float blendTime = 0.5f;       // seconds; 0 cuts
    bool ignoreTimeScale = true;  // blends run on unscaled time, so they finish while the game is paused

    // The live virtual camera, or null when none is enabled (the camera then
    // stays where it was).
    VirtualCamera* activeVirtualCamera() const { return _active.Get(); }
    bool IsBlending() const { return _blending; }

    void LateUpdate() override;
    // One brain step with an explicit time step (LateUpdate passes the frame's).
    void Tick(float dt);

private:
    VirtualCamera* Choose() const;
    void Apply(const VirtualCamera::State& s);

    Ref<VirtualCamera> _active;
    bool _hadActive = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    VirtualCamera::State _from;
};

}  // namespace engine
