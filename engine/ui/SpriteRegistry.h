// The sprites the UI can show, by id and by name. Whoever draws them into an
// atlas fills in where each one landed (uvRect); images refer to them by id
// and <sprite=N> text tags through the text map. Process-wide, main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A sprite's place in the registry, given by Register. The engine ships no
// sprites of its own: the game's content registers its icons.
enum class SpriteId : int {
    None = -1,  // a plain coloured quad
};

struct Sprite {
    std::string name;
    // Texture coordinates in the atlas as uploaded (texel row 0 at v = 0):
    // (u0, v0) the sprite's top-left corner, (u1, v1) its bottom-right.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec2 pixelSize{128.0f, 128.0f};  // size in the atlas; gives the aspect ratio
    // Nine-slice borders in canvas units: left, bottom, right, top.
    glm::vec4 border{0.0f};
};

// The pixels of every sprite, packed into one image by whoever drew them;
// the platform hands it to the renderer, which uploads it once.
struct SpriteAtlas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // premultiplied RGBA, row 0 at the top (v = 0)
};

class SpriteRegistry {
public:
    // Adds a sprite, or returns the id it already has.
    static SpriteId Register(std::string_view name);
    static SpriteId Find(std::string_view name);  // None when unknown
    // Null for None and for ids never registered.
    static Sprite* Get(SpriteId id);
    static int Count();

    // Text sprite tags: <sprite=N> shows the sprite mapped to N, by default
    // the sprite whose id is N.
    static void MapTextSprite(int index, SpriteId id);
    static SpriteId TextSprite(int index);

private:
    static std::vector<Sprite>& All();
    static std::vector<SpriteId>& TextMap();
};

}  // namespace engine
