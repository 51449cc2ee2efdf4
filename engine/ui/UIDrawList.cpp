#include "engine/ui/UIDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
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

void UIDrawList::Build(World& world) {
    Clear();
    UISystem& ui = world.GetSystem<UISystem>();
    std::vector<UISystem::GraphicEntry> graphics;
    for (Canvas* canvas : ui.RootCanvasesInDrawOrder()) {
        graphics.clear();
        ui.CollectGraphics(*canvas, graphics);
        bool worldSpace = canvas->renderMode == Canvas::RenderMode::WorldSpace;
        const Camera* cam = worldSpace ? canvas->camera() : nullptr;
        if (worldSpace && !cam) continue;
        glm::mat4 rootToScreen(1.0f);
        if (!worldSpace) {
            Rect r = canvas->rectTransform().rect();
            float s = canvas->scaleFactor();
            rootToScreen = glm::scale(glm::mat4(1.0f), glm::vec3(s, s, 1.0f)) *
                           glm::translate(glm::mat4(1.0f), glm::vec3(-r.min(), 0.0f)) *
                           canvas->transform().worldToLocalMatrix();
        }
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
