// Accessories in the town: a pick-up that spins the accessory over a glowing
// ring, the offer popup (name, line, gift, watch-to-take and lose-it) and the
// popup that lends a vehicle once more when its ride ran out.
#pragma once

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace content {

struct AccesoryPickupOptions {
    game::Accesories accesory = game::Accesories::OrangeHat;
    bool isSpawnable = false;  // back two minutes after an offer
};
engine::Template AccesoryPickup(AccesoryPickupOptions o);
// The controller's UIAccesory and UIAccesoryRetake.
engine::Template AccesoryPopup();
engine::Template AccesoryRetakePopup();

}  // namespace content
