// The pictures of the game's guidance and settings: the faces that speak in
// the message bubbles, the settings switches, the video badge of rewarded
// offers and the bag-full sign. Painted by our own code into the icon atlas,
// each registered by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/SpriteRegistry.h"

namespace content {

class IconPainter;

struct PaintedIcon {
    std::string name;
    std::function<void(IconPainter&)> draw;
};

// Every icon of this file, for the atlas to paint.
const std::vector<PaintedIcon>& GuideIcons();

// Avatars of the message bubbles, by the index callers pass: 0 the guide
// smiling, 1 the guide cheering, 2 a townsman, 3 the guide pointing the way,
// 4 a worker in a hard hat, 5 a townswoman.
constexpr int kAvatarCount = 6;
engine::SpriteId AvatarSprite(int index);

engine::SpriteId SwitchOnSprite();
engine::SpriteId SwitchOffSprite();
engine::SpriteId VideoSprite();

}  // namespace content
