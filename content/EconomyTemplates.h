// Templates of the money side of the town: coins and coin bursts, the coin
// machine with its conveyor and shredder, the four material stores with their
// counters, and the upgrade stand. Every model is made of the engine's shapes,
// merged and cached, with the chunky toy colours of the rest of the town.
// Sizes in metres; machines and stores face -z, where the player walks up.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Mesh.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace content {

// A coin that pays one when it reaches the HUD; a show-only coin flies there
// by itself and pays nothing (for payments made elsewhere).
engine::Template Coin(bool showOnly = false);

struct CoinBurstOptions {
    bool showOnly = false;
    int count = 8;
};
engine::Template CoinBurst(CoinBurstOptions o = {});

struct CoinMachineOptions {
    int id = 0;
    // With a description zone beside the intake (its panel is always id 0).
    bool descriptionZone = true;
};
// The conveyor runs along +x from the hopper to the shredder; the coins drop
// in front of the shredder.
engine::Template CoinMachine(CoinMachineOptions o = {});
// A bag for the conveyor: by speed (machine 0) or over a set time (1 and 2).
engine::Template ConveyorBag(bool bySpeed);

struct StoreOptions {
    game::GameUI playerUI = game::GameUI::StoreMetal;
    int slots = 6;
};
// A store stall; children from the second on are its counter slots.
engine::Template Store(StoreOptions o = {});
// The pad where the upgrades panel opens.
engine::Template UpgradeStand();
// A trigger area that keeps an information panel open while the player is in it.
engine::Template InfoZone(game::GameUI playerUI, glm::vec3 size = {3.0f, 2.0f, 3.0f});

// What pops onto a counter during a sale.
engine::Template StoreItem(game::TrashType material);
engine::Template StoreToy(game::TrashType material);

// The stream of trash into a machine's hopper while it loads (stopped at first),
// in front of its hatch.
engine::ParticleSystem& HopperStream(engine::GameObject& machine);

// Piles the coin machine's display needs for its largest capacity.
int CoinMachinePileCount();

// Pieces the toy machines share with the money side.
glm::vec4 MaterialColor(game::TrashType material);
engine::MeshHandle ToyMesh(game::TrashType material);  // the toy made from a material
// A belt along x with its deck at `deck` metres (its top about 0.06 higher).
// The shredder and the burner take their bags from an overhead belt, so the
// character walks under it instead of through it at hip height.
inline constexpr float kLowDeck = 0.95f;
inline constexpr float kOverheadDeck = 2.65f;
engine::MeshHandle ConveyorMesh(float length, float deck = kLowDeck);
// The points an overhead belt's bags follow, from a machine at x 0 whose belt
// starts at x 1.5 to the mouth of what takes them at x 6 to 7.
std::vector<glm::vec2> OverheadBeltPath();
inline constexpr glm::vec3 kOverheadBeltMouth{6.3f, 1.8f, 0.0f};
inline constexpr glm::vec3 kOverheadBeltMouthSize{0.8f, 1.2f, 1.2f};
struct FillDisplay {
    engine::Text* text;
    engine::Image* fill;
};
// A "37/150" count over a fill bar on a small board, child of `machine` at `at`.
FillDisplay MachineFillDisplay(engine::World& w, engine::GameObject& machine, glm::vec3 at);

}  // namespace content
