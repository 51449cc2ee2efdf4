// What the progression pieces look like in the town: the unlockable pads (a
// price label over a fill ring, a bridge that builds itself when bought), the
// upgrades panels with their buttons, and the two area banners of the HUD.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace game {
class Unlockeable;
}

namespace content {

struct UnlockablePadOptions {
    std::string name;  // the save file knows the piece by it: unique in the town
    game::UnlockableNames unlockableName = game::UnlockableNames::Bridge_Unlocked;
    std::string unlockableID;  // bridges: label for analytics
    int itemNumber = 0;
    bool isHidden = true;
    bool askRating = false;
    glm::vec3 padSize{3.0f, 1.2f, 3.0f};  // the trigger volume; the ring fits inside
    float bridgeLength = 8.0f;            // bridges: planks run along +z from the pad
    // What stands there once bought (a store, a machine); built under the
    // unlocked look. Empty: a bridge builds its planks, anything else a plinth.
    engine::Template built;
    // What the moment of buying it calls it on screen ("ZONE B"); empty: no name.
    std::string momentTitle;
};

// An unlockable pad. The root carries the "Unlockable" tag, the trigger box
// and the game::Unlockeable; chain pieces are linked with Link() after the
// whole town is built, and every pad must be built before the game controller.
engine::Template UnlockablePad(UnlockablePadOptions options);
// Makes `next` appear when `piece` is bought.
void Link(game::Unlockeable& piece, game::Unlockeable& next);

// The player's upgrades panel (speed, vacuum, backpack), opened at the stand.
engine::Template PlayerUpgradesPanel();
// The panel of coin machine `id`: its capacity button.
engine::Template CoinMachinePanel(int id);
// The stand's bobbing arrow that points at the upgrades spot.
engine::Template UpgradeStandArrow();

// HUD parts; instantiate them under the HUD canvas.
engine::Template AreaFoundBanner();
engine::Template AreaProgressBar();

}  // namespace content
