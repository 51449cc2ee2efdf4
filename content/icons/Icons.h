// The game's own icons by name: HUD symbols, materials, toys, the settings
// switches and a few plain shapes the UI tints. They go into the engine's
// sprite registry the first time any of them is asked for, and text sprite
// tags name them by their place here: <sprite=0> is the coin.
#pragma once

#include "engine/ui/SpriteRegistry.h"

namespace content {

enum class Icon {
    Coin,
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
    Circle,  // the plain shapes: white, for tinting
    Ring,
    Panel,  // rounded, for nine-slice stretching
    Glow,
    Star,
    Skate,  // the lent vehicles, for the ride-again offer
    Scooter,
    Count
};

// The registry's id of an icon; registers every icon on the first call.
engine::SpriteId IconSprite(Icon icon);
// The name the icon is registered under ("coin", "trashBag"...).
const char* IconName(Icon icon);

}  // namespace content
