// The layout rectangle of a UI object, on top of its Transform. The Transform
// stays the one truth for position, rotation and scale: its local position is
// the pivot's place relative to the parent's pivot, in the parent's canvas
// units. The anchors (fractions of the parent's rectangle), the pivot
// (fraction of this one) and sizeDelta (size beyond what the anchors span)
// decide the size and where the anchored position is measured from. When a
// rectangle changes size, its children keep their anchored positions, so a
// corner-anchored badge stays in its corner when the window is resized.
// All coordinates are y up.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class World;

class RectTransform : public Component {
public:
    // A new UI object under `parent` (none: a root, e.g. for a Canvas).
    static RectTransform& Create(World& world, std::string name, RectTransform* parent = nullptr);

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // The size this rectangle ends up with, whatever its anchors span.
    void SetSize(glm::vec2 size);

    // The pivot's offset from the anchors' reference point, canvas units.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // In this object's own space: the pivot at the origin, before its scale.
    Rect rect() const;
    glm::vec2 size() const;

    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;
    // Own space to the root canvas's space (origin at the canvas's pivot),
    // scale and rotation of every object between included.
    glm::mat4 canvasMatrix() const;
    // Bounding box in canvas units from the canvas's lower-left corner.
    Rect canvasRect() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    // The same corners in screen pixels.
    void GetScreenCorners(glm::vec2 out[4]) const;
    Rect screenRect() const;
    glm::vec2 screenPosition() const;  // the pivot
    // Where the screen point falls in this object's own space (the plane z = 0
    // of it); false when the rectangle is seen edge-on.
    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool Contains(glm::vec2 screenPoint) const;
    // Moves this object so that its pivot lies under the screen point.
    void SetScreenPosition(glm::vec2 screen);

private:
    template <typename F>
    void ChangeRect(F&& change);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
};

// Where a UI element is in the town: the point `distance` world units in
// front of `camera` that lies under the element's pivot on the screen. A coin
// flies there to land on the HUD counter.
glm::vec3 UIWorldPosition(const RectTransform& rt, const Camera& camera, float distance);

}  // namespace engine
