// The HUD's icons, drawn by our own code into one RGBA atlas at start-up: the
// coin, the trash kinds, the toys, the switches of the settings window and a
// few plain shapes (circle, ring, rounded panel, glow, star) that images tint.
// Building it fills in each sprite's place in the engine's sprite registry
// (on the calling thread, at once) and paints the pixels, which a window's
// start-up leaves to a thread of its own so the first frame need not wait;
// the renderer uploads the pixels once.
#pragma once

#include "engine/ui/SpriteRegistry.h"

namespace content {

class IconAtlas {
public:
    // Draws every icon the first time (some tens of milliseconds) and returns
    // the same atlas afterwards; waits for a painting StartBuilding began.
    static const engine::SpriteAtlas& Get();
    // Places every icon in the sprite registry now and paints the pixels on a
    // thread of their own (where there are no threads, as on the web, at
    // once). Main thread; a second call does nothing.
    static void StartBuilding();
    // The painted atlas, or null while it is still being painted (or was
    // never started). Never waits.
    static const engine::SpriteAtlas* IfReady();

    static constexpr int kCell = 128;  // pixels per icon
    static constexpr int kGutter = 8;  // empty pixels around each, so mipmaps do not bleed
    static constexpr int kColumns = 8;
};

}  // namespace content
