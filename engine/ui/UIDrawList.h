// The UI of a world as triangles for the renderer: positions in screen pixels
// (bottom-left origin), texture coordinates, straight-alpha colours, grouped
// into commands that share a texture, back to front. Rebuilt each frame after
// the world has stepped; the renderer draws the commands in order with
// blending on and no depth test.
//   White    no texture: sample a white texel (or skip sampling)
//   Sprites  the sprite atlas the renderer drew (SpriteRegistry uvRects)
//   Font     Font::Default().atlas(), a single-channel distance field
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UISystem.h"

namespace engine {

class Camera;
class Canvas;
class World;

enum class UITexture : uint8_t { White, Sprites, Font };

struct UIVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec4 color;
};

struct UIDrawCommand {
    UITexture texture;
    uint32_t firstIndex;
    uint32_t indexCount;
};

class UIDrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    // Every visible graphic of every active root canvas of `world`. A
    // world-space canvas shows whole or not at all: it is left out when any
    // part of it falls off the screen or over a visible graphic of a screen
    // canvas that keeps world canvases clear.
    void Build(World& world);
    void Clear();

    // For graphics, from PopulateMesh: positions in the graphic's own space.
    uint32_t AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color);
    void AddTriangle(UITexture texture, uint32_t a, uint32_t b, uint32_t c);
    // uvRect as Sprite::uvRect: (u0, v0) at the top-left corner of `local`.
    void AddQuad(UITexture texture, const Rect& local, const glm::vec4& uvRect, const glm::vec4& color);

private:
    glm::mat4 ScreenMatrix(const Canvas& canvas) const;
    std::vector<Rect> KeepClearRects(UISystem& ui, const std::vector<Canvas*>& canvases);
    void AddCanvas(UISystem& ui, Canvas& canvas, const std::vector<Rect>& keepClear);
    bool ShowsWhole(size_t firstVertex, const std::vector<Rect>& keepClear) const;

    std::vector<UISystem::GraphicEntry> _graphics;  // one canvas's, reused

    glm::mat4 _toScreen{1.0f};         // own space to screen pixels (screen canvases)
    glm::mat4 _toWorld{1.0f};          // own space to world (world-space canvases)
    const Camera* _project = nullptr;  // set: vertices go through this camera
};

}  // namespace engine
