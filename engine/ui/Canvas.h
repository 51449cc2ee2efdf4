// The UI: canvases of rect transforms with images, labels, groups, sliders,
// buttons and text fields, and the pointer events that reach them.
//
//   Canvas          the root of a UI tree; maps it to the screen
//   RectTransform   anchors, pivot, anchored position and size over a Transform
//   Image, Text     what is drawn (Graphic); Text reads rich tags (RichText.h)
//   CanvasGroup     opacity and input switches for a whole subtree
//   Button, Slider, InputField   widgets, driven by pointer events
//   EventSystem     takes fingers from the platform, finds the topmost target
//   UISystem        keeps the canvases; places them in front of their camera
//   UIDrawList      the triangles the renderer draws, back to front
//
// Frame phases: queued pointer events are delivered at the start of a frame
// (after Start, before Update); canvases follow their camera at the end of it
// (after the camera brain's LateUpdate); the renderer then builds a UIDrawList.
//
// Canvas units are pixels of the portrait reference screen, 1080 x 1920. A
// screen canvas takes scale factor min(width / 1080, height / 1920), so the
// whole reference area always fits and the longer side gets extra room:
// 540 x 960 gives 0.5 and a canvas of 1080 x 1920, 1080 x 2400 gives 1 and a
// canvas of 1080 x 2400. Draw order inside a canvas is hierarchy order (later
// siblings on top); across canvases world-space ones come first, then camera
// ones, then overlays, each by sortingOrder and then creation order.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode {
        // On top of everything; the root's Transform is not moved.
        ScreenSpaceOverlay,
        // Laid over the screen like an overlay, and also placed in the town
        // `planeDistance` in front of the camera, scaled to cover the view, so
        // every element's Transform position is where it appears.
        ScreenSpaceCamera,
        // A panel in the town: the game places the root and sets its size;
        // one canvas unit is one local unit of the root.
        WorldSpace,
    };

    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera;     // empty: the main camera
    float planeDistance = 5.0f;  // world units in front of the camera (camera mode)
    int sortingOrder = 0;        // higher is drawn later, on top
    // Screen canvases only: a world-space canvas that would draw over any
    // visible graphic of this one (the HUD) is left out of that frame, so a
    // price tag never shows through a counter.
    bool keepsWorldCanvasesClear = false;

    // The platform calls this at start and on every resize: sets Screen and
    // lays every screen canvas of the current world out again.
    static void SetScreenSize(int width, int height);
    static float ScaleFactorFor(int width, int height);

    // Screen pixels per canvas unit (screen canvases); 1 for world-space ones.
    float scaleFactor() const;
    glm::vec2 size() const;  // canvas units
    // No canvas above it: it maps its tree to the screen. Nested canvases
    // are laid out like any other rectangle of their root.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;
    // The camera this canvas is seen through (worldCamera or the main one); may be null.
    Camera* camera() const;
    uint64_t creationOrder() const { return _order; }

    // Sizes a screen canvas to the screen and, in camera mode, puts it in
    // front of its camera. Runs at creation, on resize and every frame end.
    void Refresh();

    // Screen pixels of a world point on this canvas.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    // The line through a screen point along which this canvas is seen, in
    // world space (for overlays: straight through the canvas plane).
    Ray ScreenPointToRay(glm::vec2 screen) const;

    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    uint64_t _order = 0;
};

}  // namespace engine
