// The player's character as a template: the dressed townsperson with every
// costume piece and ride, the swelling backpack, the vacuum with one model per
// level, its reach sphere and nozzle, the effects and sounds; and the floating
// joystick's UI that steers it.
#pragma once

#include "engine/core/World.h"
#include "engine/gfx/Mesh.h"
#include "game/core/Vocabulary.h"

namespace content {

// Costume variants the character carries, one per slot value in use.
struct PlayerCostumeCounts {
    static constexpr int hats = 13;          // 0 bare head, 1 orange cap, 2..12 the hat collection
    static constexpr int bags = 3;           // 0 the default bag, 1 green, 2 turtle shell
    static constexpr int glasses = 8;        // 0 none, 1..7
    static constexpr int cloth = 2;          // 0 plain shirt, 1 yellow vest
    static constexpr int heads = 3;          // 0 plain, 1 headband, 2 bun
    static constexpr int vehicles = 5;       // 0 on foot, 1 skateboard, 2 scooter, 3 cart, 4 hoverboard
    static constexpr int vacuumLevels = 11;  // vacuum levels 0..10
};

// Root tagged "Player" (kinematic body, trigger body volume), facing +z,
// feet at the origin.
engine::Template PlayerTemplate();
// A screen canvas just under every other UI with the joystick base and knob;
// fingers that meet no other UI steer.
engine::Template JoystickTemplate();
// The model of an accessory as the character wears it, for pick-ups in the
// town; the default pink bag has a sack of its own here.
engine::MeshHandle AccesoryMesh(game::Accesories accesory);

}  // namespace content
