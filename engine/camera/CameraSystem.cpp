/*
 * Holds the per-world lists that cameras and virtual cameras join from OnEnable, and hands out the
 * activation numbers that settle priority ties. Entries are Refs, so the lists own nothing.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void CameraSystem::Add(Camera& camera) {
    Ref<Camera> ref(camera);
    // OnEnable runs again after each disable, so a camera already listed keeps its first place.
    if (std::find(_cameras.begin(), _cameras.end(), ref) == _cameras.end()) _cameras.push_back(ref);
}

void CameraSystem::Add(VirtualCamera& vcam) {
    Ref<VirtualCamera> ref(vcam);
    if (std::find(_vcams.begin(), _vcams.end(), ref) == _vcams.end()) _vcams.push_back(ref);
}

const std::vector<Ref<Camera>>& CameraSystem::cameras() {
    // Only invalid refs go; disabled cameras remain for the caller to skip.
    std::erase_if(_cameras, [](const Ref<Camera>& r) { return !r.IsValid(); });
    return _cameras;
}

const std::vector<Ref<VirtualCamera>>& CameraSystem::virtualCameras() {
    std::erase_if(_vcams, [](const Ref<VirtualCamera>& r) { return !r.IsValid(); });
    return _vcams;
}

}  // namespace engine
