// The icons the UI can show, by id and by name: the HUD symbols, the toys and
// the settings switches. The renderer draws them into one atlas at start-up
// and fills in where each one landed (uvRect); images and <sprite=N> tags refer
// to them by id. Process-wide, main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Built-in sprites; content may Register more after these.
enum class SpriteId : int {
    None = -1,  // a plain coloured quad
    Coin = 0,
    TrashBag,
    Can,
    Bottle,
    Banana,
    Box,
    Robot,
    Cat,
    Cactus,
    Dragon,
    Gear,
    Check,
    Hand,
    Arrow,
    Lock,
    Sound,
    Haptics,
    Joystick,
    Settings,
    BuiltInCount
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

class SpriteRegistry {
public:
    // Adds a sprite after the built-in ones, or returns the id it already has.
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
