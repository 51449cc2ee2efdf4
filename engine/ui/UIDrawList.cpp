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
    return glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f)) * glm::translate(glm::mat4(1.0f), glm::vec3(-r.min(), 0.0f)) *
           canvas.transform().worldToLocalMatrix();
}

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

void UIDrawList::Build(World& world) {
    Clear();
    UISystem& ui = world.GetSystem<UISystem>();
    std::vector<UISystem::GraphicEntry> graphics;
    const std::vector<Canvas*> canvases = ui.RootCanvasesInDrawOrder();

    // Where world canvases may not draw: the screen rects of what the HUD shows.
    std::vector<Rect> keepClear;
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode == Canvas::RenderMode::WorldSpace || !canvas->keepsWorldCanvasesClear) continue;
        graphics.clear();
        ui.CollectGraphics(*canvas, graphics);
        const glm::mat4 rootToScreen = ScreenMatrix(*canvas);
        for (const auto& e : graphics) {
            RectTransform* rt = e.graphic->rectTransform();
            if (e.alpha <= 0.0f || e.graphic->tint.w * e.graphic->color.w <= 0.0f || !rt) continue;
            Rect r = rt->rect();
            glm::mat4 m = rootToScreen * rt->transform().localToWorldMatrix();
            glm::vec2 lo(1e30f), hi(-1e30f);
            for (glm::vec2 c : {r.min(), r.max(), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMin())}) {
                glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            keepClear.push_back(Rect::MinMax(lo, hi));
        }
    }
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};

    for (Canvas* canvas : canvases) {
        graphics.clear();
        ui.CollectGraphics(*canvas, graphics);
        bool worldSpace = canvas->renderMode == Canvas::RenderMode::WorldSpace;
        const Camera* cam = worldSpace ? canvas->camera() : nullptr;
        if (worldSpace && !cam) continue;
        glm::mat4 rootToScreen = worldSpace ? glm::mat4(1.0f) : ScreenMatrix(*canvas);
        const size_t vertexMark = vertices.size(), indexMark = indices.size(), commandMark = commands.size();
        const uint32_t lastCount = commands.empty() ? 0 : commands.back().indexCount;
        for (const auto& e : graphics) {
            if (e.alpha <= 0.0f) continue;
            RectTransform* rt = e.graphic->rectTransform();
            if (!rt) continue;
            _project = cam;
            if (worldSpace) _toWorld = rt->transform().localToWorldMatrix();
            else _toScreen = rootToScreen * rt->transform().localToWorldMatrix();
            glm::vec4 multiply = e.graphic->tint;
            multiply.w *= e.alpha;
            e.graphic->PopulateMesh(*this, multiply);
        }
        if (!worldSpace || vertices.size() == vertexMark) continue;
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (size_t i = vertexMark; i < vertices.size(); ++i) {
            lo = glm::min(lo, vertices[i].position);
            hi = glm::max(hi, vertices[i].position);
        }
        const Rect bounds = Rect::MinMax(lo, hi);
        bool hidden = bounds.xMin() < screen.xMin() || bounds.yMin() < screen.yMin() || bounds.xMax() > screen.xMax() ||
                      bounds.yMax() > screen.yMax();
        for (const Rect& r : keepClear) hidden = hidden || Overlaps(bounds, r);
        if (!hidden) continue;
        vertices.resize(vertexMark);
        indices.resize(indexMark);
        commands.resize(commandMark);
        if (!commands.empty()) commands.back().indexCount = lastCount;
    }
    _project = nullptr;
}

uint32_t UIDrawList::AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    glm::vec2 screen;
    if (_project) screen = glm::vec2(_project->WorldToScreenPoint(glm::vec3(_toWorld * glm::vec4(local, 0.0f, 1.0f))));
    else screen = glm::vec2(_toScreen * glm::vec4(local, 0.0f, 1.0f));
    vertices.push_back({screen, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UIDrawList::AddTriangle(UITexture texture, uint32_t a, uint32_t b, uint32_t c) {
    if (commands.empty() || commands.back().texture != texture)
        commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    indices.insert(indices.end(), {a, b, c});
    commands.back().indexCount += 3;
}

void UIDrawList::AddQuad(UITexture texture, const Rect& r, const glm::vec4& uv, const glm::vec4& color) {
    uint32_t bl = AddVertex(r.min(), {uv.x, uv.w}, color);
    uint32_t tl = AddVertex({r.xMin(), r.yMax()}, {uv.x, uv.y}, color);
    uint32_t tr = AddVertex(r.max(), {uv.z, uv.y}, color);
    uint32_t br = AddVertex({r.xMax(), r.yMin()}, {uv.z, uv.w}, color);
    AddTriangle(texture, bl, tl, tr);
    AddTriangle(texture, bl, tr, br);
}

}  // namespace engine
