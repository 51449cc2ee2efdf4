/*
 * Turns the camera's transform and lens settings into matrices, screen positions and rays. The
 * point and ray conversions and the view matrix start from a Basis, the transform's axes plus the
 * tangents of the half view angles. It is rebuilt on each call, so a moved camera or resized
 * screen takes effect at once. OnEnable registers the camera with the world's CameraSystem, the
 * list that main() walks.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Keeps a point on the camera's own plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// Disabled cameras stay in the system's list, so each entry is checked here. Among several tagged
// cameras the one registered first wins.
Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    auto* system = world->FindSystem<CameraSystem>();
    if (!system) return nullptr;
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : system->cameras()) {
        Camera* c = ref.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() { world().GetSystem<CameraSystem>().Add(*this); }

// A negative override also falls back to the screen.
float Camera::aspect() const { return aspectOverride > 0.0f ? aspectOverride : Screen::aspect(); }

Camera::Basis Camera::GetBasis() const {
    const Transform& t = transform();
    Basis b;
    b.position = t.position();
    b.right = t.right();
    b.up = t.up();
    b.forward = t.forward();
    // With 60 degrees this is tan(30), about 0.577; an aspect of 0.5625 then makes tanHalfX about
    // 0.325.
    b.tanHalfY = std::tan(glm::radians(fieldOfView) * 0.5f);
    b.tanHalfX = b.tanHalfY * aspect();
    return b;
}

glm::mat4 Camera::viewMatrix() const {
    Basis b = GetBasis();
    glm::mat4 v(1.0f);
    // glm indexes column first, so the axes are written as rows here: the transpose, which inverts
    // a pure rotation.
    v[0][0] = b.right.x;
    v[1][0] = b.right.y;
    v[2][0] = b.right.z;
    v[0][1] = b.up.x;
    v[1][1] = b.up.y;
    v[2][1] = b.up.z;
    v[0][2] = -b.forward.x;
    v[1][2] = -b.forward.y;
    v[2][2] = -b.forward.z;
    // The inverse also has to undo the position, measured along each axis. The third sign differs
    // because that row holds the negated forward axis.
    v[3][0] = -glm::dot(b.right, b.position);
    v[3][1] = -glm::dot(b.up, b.position);
    v[3][2] = glm::dot(b.forward, b.position);
    return v;
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    Basis b = GetBasis();
    glm::vec3 d = world - b.position;
    float z = glm::dot(d, b.forward);
    // The clamp keeps the sign of z, and the caller still gets the unclamped z. For a point behind
    // the camera x and y come out mirrored, so check z before using them.
    float zs = std::abs(z) < kMinDepth ? (z < 0.0f ? -kMinDepth : kMinDepth) : z;
    float nx = glm::dot(d, b.right) / (zs * b.tanHalfX);
    float ny = glm::dot(d, b.up) / (zs * b.tanHalfY);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Basis b = GetBasis();
    // Pixels to -1..1: on a width of 1080, x = 540 gives 0 and x = 1080 gives 1.
    float nx = screen.x / static_cast<float>(Screen::width) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(Screen::height) * 2.0f - 1.0f;
    float z = screen.z;
    // The sideways offsets grow with z, so at z = 0 every screen point gives the camera's own
    // position.
    return b.position + b.forward * z + b.right * (nx * z * b.tanHalfX) + b.up * (ny * z * b.tanHalfY);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Basis b = GetBasis();
    float nx = screen.x / static_cast<float>(Screen::width) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(Screen::height) * 2.0f - 1.0f;
    glm::vec3 through = b.forward + b.right * (nx * b.tanHalfX) + b.up * (ny * b.tanHalfY);
    Ray ray;
    // `through` has unit depth, so the near plane lies at nearClipPlane times it.
    ray.origin = b.position + through * nearClipPlane;
    // Unit length makes distances along the ray world units, counted from the near plane and not
    // from the camera.
    ray.direction = glm::normalize(through);
    return ray;
}

}  // namespace engine
