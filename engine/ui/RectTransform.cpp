/*
 * Works out UI rectangles from anchors, pivot and size delta, and maps them to canvas, world and
 * screen space. Sizes are computed on demand up the parent chain, while the position lives in the
 * Transform and anchoredPosition is derived from it. For that reason every change of anchors,
 * pivot or size goes through ChangeRect, which puts the anchored positions back afterwards. The
 * screen methods go through the topmost canvas and, without one, take world x and y as screen
 * pixels.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Create(World& world, std::string name, RectTransform* parent) {
    GameObject& obj = world.CreateGameObject(std::move(name), parent ? &parent->transform() : nullptr);
    return obj.AddComponent<RectTransform>();
}

// ---- layout --------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // Looks only at the direct parent: a plain object in between cuts the layout link, and the
    // anchors then work against a size of zero.
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    // Anchors 0 and 1 in a parent 800 wide with a delta of -20 give 780. With equal anchors the
    // delta is the size itself.
    return (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
}

Rect RectTransform::rect() const {
    glm::vec2 s = size();
    // The pivot is the origin of this space: 100 wide with pivot 0.5 runs from -50 to 50.
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

namespace {
// Where anchoredPosition is measured from, in the parent's own space.
glm::vec2 AnchorReference(const RectTransform& rt) {
    RectTransform* p = rt.parentRect();
    if (!p) return glm::vec2(0.0f);
    Rect pr = p->rect();
    glm::vec2 lo = pr.min() + rt.anchorMin() * pr.size();
    glm::vec2 hi = pr.min() + rt.anchorMax() * pr.size();
    // A point between the two anchors, chosen by this object's own pivot. In a parent from -100 to
    // 100, anchors 0 and 1 with pivot 0.5 give 0, while both anchors at 1 give 100.
    return lo + (hi - lo) * rt.pivot();
}

// Stops at a child without a rect transform, since nothing below it depends on this rectangle.
void CollectChildren(const Transform& t, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    for (Transform* c : t.children()) {
        if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
            out.emplace_back(rt, rt->anchoredPosition());
            CollectChildren(*c, out);
        }
    }
}
}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorReference(*this);
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec2 local = p + AnchorReference(*this);
    glm::vec3 old = transform().localPosition();
    // Writes only when x or y really changes, and keeps the depth.
    if (old.x != local.x || old.y != local.y) transform().SetLocalPosition({local.x, local.y, old.z});
}

template <typename F>
void RectTransform::ChangeRect(F&& change) {
    // Anchored positions are derived from the current rectangles, so they must be read before the
    // change and written back after it. If a parent with pivot 0.5 grows from 100 to 200, a child
    // anchored to its right edge at -10 moves from local 40 to 90.
    std::vector<std::pair<RectTransform*, glm::vec2>> saved;
    CollectChildren(transform(), saved);
    glm::vec2 own = anchoredPosition();
    change();
    SetAnchoredPosition(own);
    for (auto& [rt, ap] : saved) rt->SetAnchoredPosition(ap);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v != _anchorMin) ChangeRect([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v != _anchorMax) ChangeRect([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Both anchors change in one step, so the subtree is saved and restored once.
    if (min != _anchorMin || max != _anchorMax)
        ChangeRect([&] {
            _anchorMin = min;
            _anchorMax = max;
        });
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (v != _pivot) ChangeRect([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v != _sizeDelta) ChangeRect([&] { _sizeDelta = v; });
}
void RectTransform::SetSize(glm::vec2 s) {
    RectTransform* p = parentRect();
    glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    // The formula of size() solved for the delta: 780 inside a stretched 800 gives -20.
    SetSizeDelta(s - (_anchorMax - _anchorMin) * parentSize);
}

// ---- where it is -----------------------------------------------------------

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Runs on to the root and keeps the last canvas found, so the outermost one wins over nested
    // ones.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

glm::mat4 RectTransform::canvasMatrix() const {
    Canvas* c = canvas();
    if (!c) return transform().localToWorldMatrix();
    return glm::inverse(c->transform().localToWorldMatrix()) * transform().localToWorldMatrix();
}

Rect RectTransform::canvasRect() const {
    Canvas* c = canvas();
    glm::mat4 m = canvasMatrix();
    // Moves the origin from the canvas pivot to its lower-left corner.
    glm::vec2 origin = c ? -c->rectTransform().rect().min() : glm::vec2(0.0f);
    Rect r = rect();
    glm::vec2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    // Starts inverted, so the first corner sets both bounds. For a rotated object the result is
    // the box around it.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 p : pts) {
        glm::vec2 q = glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)) + origin;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return Rect::MinMax(lo, hi);
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    Rect r = rect();
    const glm::mat4& m = transform().localToWorldMatrix();
    // Order is bottom-left, top-left, top-right, bottom-right; GetScreenCorners keeps it.
    glm::vec2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(pts[i], 0.0f, 1.0f));
}

void RectTransform::GetScreenCorners(glm::vec2 out[4]) const {
    glm::vec3 world[4];
    GetWorldCorners(world);
    Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) out[i] = c ? c->WorldToScreen(world[i]) : glm::vec2(world[i]);
}

Rect RectTransform::screenRect() const {
    glm::vec2 pts[4];
    GetScreenCorners(pts);
    glm::vec2 lo = glm::min(glm::min(pts[0], pts[1]), glm::min(pts[2], pts[3]));
    glm::vec2 hi = glm::max(glm::max(pts[0], pts[1]), glm::max(pts[2], pts[3]));
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::screenPosition() const {
    Canvas* c = canvas();
    glm::vec3 p = transform().position();
    return c ? c->WorldToScreen(p) : glm::vec2(p);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    Canvas* c = canvas();
    Ray ray = c ? c->ScreenPointToRay(screen) : Ray{glm::vec3(screen, -1.0f), glm::vec3(0, 0, 1)};
    glm::mat4 toLocal = transform().worldToLocalMatrix();
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // A w of 0 leaves the translation out, as a direction needs.
    glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    // A ray parallel to the plane never meets it, and a non-finite origin gives no usable point.
    // In both cases local stays untouched.
    if (std::abs(d.z) < 1e-9f || !std::isfinite(o.x + o.y + o.z)) return false;
    // Meets the plane z = 0: an origin at z = -10 with a direction z of 2 gives t = 5.
    float t = -o.z / d.z;
    local = glm::vec2(o + d * t);
    return true;
}

bool RectTransform::Contains(glm::vec2 screenPoint) const {
    glm::vec2 local;
    // Tested in local space, so rotated and scaled rectangles are hit by their true shape, not by
    // the box of screenRect.
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
    Transform* parent = transform().parent();
    if (!parent) {
        glm::vec2 local;
        // A root moves within its own plane: measure against where it is now.
        if (ScreenPointToLocal(screen, local))
            transform().SetPosition(transform().TransformPoint(glm::vec3(local, 0.0f)));
        return;
    }
    Canvas* c = canvas();
    Ray ray = c ? c->ScreenPointToRay(screen) : Ray{glm::vec3(screen, -1.0f), glm::vec3(0, 0, 1)};
    glm::mat4 toParent = parent->worldToLocalMatrix();
    glm::vec3 o = glm::vec3(toParent * glm::vec4(ray.origin, 1.0f));
    glm::vec3 d = glm::vec3(toParent * glm::vec4(ray.direction, 0.0f));
    // Stay in the plane of the parent at this object's own depth.
    float z = transform().localPosition().z;
    // Seen edge-on, the plane offers no point to move to, so the object stays where it is.
    if (std::abs(d.z) < 1e-9f) return;
    float t = (z - o.z) / d.z;
    glm::vec3 p = o + d * t;
    transform().SetLocalPosition({p.x, p.y, z});
}

glm::vec3 UIWorldPosition(const RectTransform& rt, const Camera& camera, float distance) {
    glm::vec2 s = rt.screenPosition();
    // Projects the pivot to the screen, then takes the point that far from the given camera, which
    // need not be the canvas's own.
    return camera.ScreenToWorldPoint(glm::vec3(s, distance));
}

}  // namespace engine
