// The HUD's icons, drawn by our own code into one RGBA atlas at start-up: the
// coin, the trash kinds, the toys, the switches of the settings window and a
// few plain shapes (circle, ring, rounded panel, glow, star) that images tint.
// Building it fills in each sprite's place in the engine's sprite registry;
// the renderer uploads the pixels once.
#pragma once

#include "engine/ui/SpriteRegistry.h"

namespace content {

class IconAtlas {
public:
    // Draws every icon the first time (some tens of milliseconds) and returns
    // the same atlas afterwards.
    static const engine::SpriteAtlas& Get();

    static constexpr int kCell = 128;    // pixels per icon
    static constexpr int kGutter = 8;    // empty pixels around each, so mipmaps do not bleed
    static constexpr int kColumns = 8;
};

}  // namespace content
