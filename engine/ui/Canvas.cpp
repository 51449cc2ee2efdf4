/*
 * Fits a root screen canvas to the screen and converts between screen pixels and world points.
 * Awake registers the canvas with UISystem, then Refresh derives its size from Screen and, in
 * camera mode, its position, rotation and scale from the camera. For screen canvases the two
 * conversions rely on that layout, as they go through the root's matrices and rect.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::SetScreenSize(int width, int height) {
    // Stored even when there is no world yet, so canvases created later size themselves from it.
    Screen::SetSize(width, height);
    World* world = World::Current();
    if (!world) return;
    if (auto* ui = world->FindSystem<UISystem>()) ui->RefreshAll();
}

float Canvas::ScaleFactorFor(int width, int height) {
    // The clamp to 1 keeps the factor above 0, since Refresh divides by it. A screen of 720 x 1600
    // gives min(0.667, 0.833) = 0.667, and so a canvas of 1080 x 2400.
    return std::min(static_cast<float>(std::max(width, 1)) / kReferenceResolution.x,
                    static_cast<float>(std::max(height, 1)) / kReferenceResolution.y);
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    return ScaleFactorFor(Screen::width, Screen::height);
}

glm::vec2 Canvas::size() const { return rectTransform().size(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const {
    // A template may ask before Awake has run.
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.Get()) return c;
    return Camera::main();
}

void Canvas::Awake() {
    rectTransform();
    _order = world().GetSystem<UISystem>().Add(*this);
    Refresh();
}

void Canvas::Refresh() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    float scale = scaleFactor();
    rt.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rt.SetPivot(glm::vec2(0.5f));
    rt.SetSizeDelta(glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scale);
    if (renderMode != RenderMode::ScreenSpaceCamera) return;
    Camera* cam = camera();
    if (!cam) return;
    Transform& ct = cam->transform();
    // Height of the camera's view at planeDistance. At distance 5 and 60 degrees, 2 * 5 * tan(30)
    // is about 5.77, so on a canvas 1920 units high one unit becomes about 0.003 world units.
    float worldHeight = 2.0f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    float unit = worldHeight / rt.size().y;
    glm::vec3 pos = ct.position() + ct.forward() * planeDistance;
    glm::quat rot = ct.rotation();
    Transform& t = transform();
    // Only real changes, so a still camera leaves the UI tree clean.
    if (t.position() != pos) t.SetPosition(pos);
    if (t.rotation() != rot) t.SetRotation(rot);
    if (t.localScale() != glm::vec3(unit)) t.SetLocalScale(glm::vec3(unit));
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = camera();
        return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(world);
    }
    glm::vec3 local = glm::vec3(transform().worldToLocalMatrix() * glm::vec4(world, 1.0f));
    Rect r = rectTransform().rect();
    // Measured from the rect's lower left corner: on a 540 x 960 screen the canvas centre lies
    // (540, 960) units from it, and times 0.5 that is pixel (270, 480).
    return (glm::vec2(local) - r.min()) * scaleFactor();
}

Ray Canvas::ScreenPointToRay(glm::vec2 screen) const {
    if (renderMode == RenderMode::WorldSpace) {
        if (Camera* cam = camera()) return cam->ScreenPointToRay(screen);
    }
    Rect r = rectTransform().rect();
    glm::vec2 local = screen / scaleFactor() + r.min();
    const glm::mat4& m = transform().localToWorldMatrix();
    Ray ray;
    // Starts one local unit to the viewer's side of the canvas plane, so the ray crosses the plane
    // instead of beginning on it.
    ray.origin = glm::vec3(m * glm::vec4(local, -1.0f, 1.0f));
    ray.direction = glm::normalize(glm::vec3(m * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
    return ray;
}

}  // namespace engine
