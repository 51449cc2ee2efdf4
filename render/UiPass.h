// Draws the UI of a world on top of the 3D picture: the engine's UI draw list
// (plain shapes, sprites from the icon atlas, letters from the font's distance
// field) in the list's back-to-front order, blended over the frame, one draw
// per run of quads of one kind. The atlases are uploaded once (the font's
// again if it is re-baked).
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/ui/UIDrawList.h"
#include "render/Shader.h"

namespace engine {
class World;
}

namespace render {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init();
    // Premultiplied RGBA, row 0 at v = 0; the sprite registry's uvRects point into it.
    void SetSpriteAtlas(int width, int height, const uint8_t* rgba);
    // Sprites are left out until SetSpriteAtlas.
    void AwaitSpriteAtlas() { _awaitingSprites = true; }
    // Returns the number of draw calls made.
    int Draw(engine::World& world, int width, int height);

private:
    void UploadFont();

    // One per UIDrawCommand texture kind: plain, icons, letters.
    Shader _shaders[3];
    struct Run {
        int kind;
        GLint first;
        GLsizei count;
    };
    std::vector<Run> _runs;
    GLuint _vao = 0, _vbo = 0;
    GLuint _icons = 0, _glyphs = 0;
    int _glyphWidth = 0, _glyphHeight = 0;
    const void* _glyphSource = nullptr;
    bool _awaitingSprites = false;
    engine::UIDrawList _list;
    std::vector<float> _verts;
};

}  // namespace render
