/*
 * Ties each Icon value to a name and to a sprite id, using the value itself as the index into both
 * tables. The names are registered together the first time an id is asked for, and later calls
 * read the stored ids.
 */
#include "content/icons/Icons.h"

#include <array>

namespace content {

namespace {

// Must stay in the order of the Icon enum. A name too many does not compile, but one too few
// leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(Icon::Count)> kNames = {
    "coin",     "trashBag", "can",   "bottle", "banana", "box",  "robot", "cat",     "cactus",
    "dragon",   "gear",     "check", "hand",   "arrow",  "lock", "sound", "haptics", "joystick",
    "settings", "circle",   "ring",  "panel",  "glow",   "star", "skate", "scooter"};

const std::array<engine::SpriteId, static_cast<size_t>(Icon::Count)>& Ids() {
    // Runs once, on the first call.
    static const auto ids = [] {
        std::array<engine::SpriteId, static_cast<size_t>(Icon::Count)> out{};
        for (size_t i = 0; i < kNames.size(); ++i) {
            out[i] = engine::SpriteRegistry::Register(kNames[i]);
            // <sprite=N> in a text is icon N, whatever else registered first.
            engine::SpriteRegistry::MapTextSprite(static_cast<int>(i), out[i]);
        }
        return out;
    }();
    return ids;
}

}  // namespace

engine::SpriteId IconSprite(Icon icon) { return Ids()[static_cast<size_t>(icon)]; }

// Does not register anything. Icon::Count is past the end here and in IconSprite.
const char* IconName(Icon icon) { return kNames[static_cast<size_t>(icon)]; }

}  // namespace content
