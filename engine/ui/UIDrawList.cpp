/*
 * Flattens the UI into shared vertex and index arrays plus a list of commands. Build takes the
 * root canvases from UISystem in draw order, gathers the screen rectangles world canvases must
 * avoid, then appends one canvas after another. Graphics write their geometry through AddVertex,
 * AddTriangle and AddQuad while PopulateMesh runs, and AddVertex relies on the matrix and camera
 * that AddCanvas stored just before that call. A world-space canvas is appended first and measured
 * afterwards.
 */
#include "engine/ui/UIDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

// A screen canvas's root space to screen pixels.
glm::mat4 UIDrawList::ScreenMatrix(const Canvas& canvas) const {
    Rect r = canvas.rectTransform().rect();
    float s = canvas.scaleFactor();
    // Read right to left: world to canvas space, shift the rectangle's lower-left corner to zero,
    // then scale. With a scale of 2 and a corner at (-400, -300), the canvas point (0, 0) becomes
    // (400, 300) and then pixel (800, 600).
    return glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f)) *
           glm::translate(glm::mat4(1.0f), glm::vec3(-r.min(), 0.0f)) * canvas.transform().worldToLocalMatrix();
}

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

void UIDrawList::Build(World& world) {
    Clear();
    UISystem& ui = world.GetSystem<UISystem>();
    const std::vector<Canvas*> canvases = ui.RootCanvasesInDrawOrder();
    // This has to come before the loop: world canvases sort ahead of screen canvases, so they are
    // tested before the HUD has added any vertices.
    const std::vector<Rect> keepClear = KeepClearRects(ui, canvases);
    for (Canvas* canvas : canvases) AddCanvas(ui, *canvas, keepClear);
    // Drops the camera pointer so that it is not held between builds.
    _project = nullptr;
}

// Where world canvases may not draw: the screen rects of what the HUD shows.
std::vector<Rect> UIDrawList::KeepClearRects(UISystem& ui, const std::vector<Canvas*>& canvases) {
    std::vector<Rect> keepClear;
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode == Canvas::RenderMode::WorldSpace || !canvas->keepsWorldCanvasesClear) continue;
        _graphics.clear();
        ui.CollectGraphics(*canvas, _graphics);
        const glm::mat4 rootToScreen = ScreenMatrix(*canvas);
        for (const auto& e : _graphics) {
            RectTransform* rt = e.graphic->rectTransform();
            // A fully transparent graphic must not push world canvases away.
            if (e.alpha <= 0.0f || e.graphic->tint.w * e.graphic->color.w <= 0.0f || !rt) continue;
            Rect r = rt->rect();
            glm::mat4 m = rootToScreen * rt->transform().localToWorldMatrix();
            glm::vec2 lo(1e30f), hi(-1e30f);
            // All four corners are needed because the transform may rotate the rectangle. A square
            // of side 2 turned by 45 degrees gets a box about 2.83 wide.
            for (glm::vec2 c : {r.min(), r.max(), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMin())}) {
                glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            keepClear.push_back(Rect::MinMax(lo, hi));
        }
    }
    return keepClear;
}

// One root canvas's graphics; a world-space canvas that would show in part
// (off the screen, or over the HUD) is taken out again.
void UIDrawList::AddCanvas(UISystem& ui, Canvas& canvas, const std::vector<Rect>& keepClear) {
    // CollectGraphics appends, so the previous canvas's entries must be cleared first.
    _graphics.clear();
    ui.CollectGraphics(canvas, _graphics);
    const bool worldSpace = canvas.renderMode == Canvas::RenderMode::WorldSpace;
    const Camera* cam = worldSpace ? canvas.camera() : nullptr;
    if (worldSpace && !cam) return;
    const glm::mat4 rootToScreen = worldSpace ? glm::mat4(1.0f) : ScreenMatrix(canvas);
    const size_t vertexMark = vertices.size(), indexMark = indices.size(), commandMark = commands.size();
    // AddTriangle may extend the previous canvas's last command, so cutting the arrays back is not
    // enough to undo this canvas. If that command had 6 indices and this canvas adds a quad with
    // the same texture, it grows to 12 and must return to 6.
    const uint32_t lastCount = commands.empty() ? 0 : commands.back().indexCount;
    for (const auto& e : _graphics) {
        if (e.alpha <= 0.0f) continue;
        RectTransform* rt = e.graphic->rectTransform();
        if (!rt) continue;
        // Null for a screen canvas, which makes AddVertex use _toScreen instead of _toWorld.
        _project = cam;
        if (worldSpace)
            _toWorld = rt->transform().localToWorldMatrix();
        else
            _toScreen = rootToScreen * rt->transform().localToWorldMatrix();
        glm::vec4 multiply = e.graphic->tint;
        multiply.w *= e.alpha;
        e.graphic->PopulateMesh(*this, multiply);
    }
    if (!worldSpace || vertices.size() == vertexMark || ShowsWhole(vertexMark, keepClear)) return;
    vertices.resize(vertexMark);
    indices.resize(indexMark);
    commands.resize(commandMark);
    if (!commands.empty()) commands.back().indexCount = lastCount;
}

// Whether the vertices from `first` on lie on the screen and clear of the HUD.
bool UIDrawList::ShowsWhole(size_t first, const std::vector<Rect>& keepClear) const {
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Expects at least one vertex from `first` on; AddCanvas returns earlier when nothing was
    // added. One box covers the whole canvas, so a HUD rectangle inside a gap between its graphics
    // still counts as an overlap.
    for (size_t i = first; i < vertices.size(); ++i) {
        lo = glm::min(lo, vertices[i].position);
        hi = glm::max(hi, vertices[i].position);
    }
    const Rect bounds = Rect::MinMax(lo, hi);
    if (bounds.xMin() < screen.xMin() || bounds.yMin() < screen.yMin() || bounds.xMax() > screen.xMax() ||
        bounds.yMax() > screen.yMax())
        return false;
    for (const Rect& r : keepClear)
        if (Overlaps(bounds, r)) return false;
    return true;
}

// The returned index counts from the start of the shared array, not from the current graphic.
uint32_t UIDrawList::AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    glm::vec2 screen;
    if (_project)
        screen = glm::vec2(_project->WorldToScreenPoint(glm::vec3(_toWorld * glm::vec4(local, 0.0f, 1.0f))));
    else
        screen = glm::vec2(_toScreen * glm::vec4(local, 0.0f, 1.0f));
    vertices.push_back({screen, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UIDrawList::AddTriangle(UITexture texture, uint32_t a, uint32_t b, uint32_t c) {
    // Only the last command is considered for merging, which keeps the back to front order: White,
    // Font, White gives three commands. firstIndex must be read before the new indices go in.
    if (commands.empty() || commands.back().texture != texture)
        commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    indices.insert(indices.end(), {a, b, c});
    commands.back().indexCount += 3;
}

void UIDrawList::AddQuad(UITexture texture, const Rect& r, const glm::vec4& uv, const glm::vec4& color) {
    // The v coordinate runs downwards while y runs upwards, so the bottom corners take uv.w and
    // the top ones uv.y. Both triangles share the bl-tr diagonal and wind the same way.
    uint32_t bl = AddVertex(r.min(), {uv.x, uv.w}, color);
    uint32_t tl = AddVertex({r.xMin(), r.yMax()}, {uv.x, uv.y}, color);
    uint32_t tr = AddVertex(r.max(), {uv.z, uv.y}, color);
    uint32_t br = AddVertex({r.xMax(), r.yMin()}, {uv.z, uv.w}, color);
    AddTriangle(texture, bl, tl, tr);
    AddTriangle(texture, bl, tr, br);
}

}  // namespace engine
