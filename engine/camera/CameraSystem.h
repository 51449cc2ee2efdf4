// Keeps the cameras and virtual cameras of one world, so that Camera::main()
// and the brain never search the scene. A world system
// (world.GetSystem<CameraSystem>()); main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraSystem : public WorldSystem {
public:
    explicit CameraSystem(World& world) {}

    void Add(Camera& camera);
    void Add(VirtualCamera& vcam);
    // Live entries in registration order; stale ones are dropped on the way.
    const std::vector<Ref<Camera>>& cameras();
    const std::vector<Ref<VirtualCamera>>& virtualCameras();

    // Grows by one on each call: the order in which virtual cameras went live.
    uint64_t NextActivation() { return ++_activations; }

private:
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCamera>> _vcams;
    uint64_t _activations = 0;
};

}  // namespace engine
