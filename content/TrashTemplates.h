// The town's trash as templates: single pieces of every kind (mixed bags and
// bits, puddles, cans, bottles, bananas, boxes), the piles the spawn points
// drop, the groups of the simple spawner, the smell over a pile, the spawn
// point and the trash-area trigger, and the two flight curves of the pieces.
// Sizes in metres; every piece stands on y = 0.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/Mesh.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/Vocabulary.h"

namespace game {
class GameController;
}

namespace content {

// How a piece looks. The first five are mixed trash, Puddle is a liquid
// normal piece, the last four are the sorted materials.
enum class TrashLook { Bag, SmallBag, Paper, Wrapper, Cup, Puddle, Can, Bottle, Banana, Box, Count };

engine::MeshHandle TrashMesh(TrashLook look);
// The material a look belongs to (Normal for mixed trash and puddles).
game::TrashType TrashTypeOf(TrashLook look);

// One piece: mesh, a trigger sphere for the reach and the body, a body with gravity.
engine::Template TrashPiece(TrashLook look);
// A piece of the given kind; `variant` picks among the looks of mixed trash.
engine::Template TrashPiece(game::TrashType type, int variant = 0);

// Every pile holds this many mixed pieces and this many items of its material.
// Variant 1 adds a puddle, variant 2 a smell over the pile.
constexpr int kPileNormalPieces = 12;
constexpr int kPileMaterialItems = 3;
constexpr int kPileVariants = 3;
engine::Template TrashPile(game::GarbageType kind, int variant = 0);

// The green haze over a smelly pile; the vacuum switches it off.
engine::Template TrashSmell();

struct GarbageSpawnPointSettings {
    std::vector<game::GarbageType> typeOfGarbage{game::GarbageType::Metal};
    bool initWithGarbage = true;
    bool spawnSpecial = true;
    bool spawnTuto = false;
    float radius = 1.6f;  // the floor the player walks through to empty it
};
// A spawn point: the trigger the player walks through and a faint stain on the
// ground that shows where trash comes back.
engine::Template GarbageSpawnPoint(const GarbageSpawnPointSettings& settings);

// A group for the simple spawner: only pieces, so the spawner drops a fresh
// group every secondsToSpawn seconds. With `waitsForVacuum`, three smells hang
// over the pieces too: the group then counts as used up only once the vacuum
// has touched one of them, so the spawner drops no more litter than the
// player comes to take, however long the player stays away.
engine::Template TrashSpawnerGroup(int pieces = 6, bool waitsForVacuum = false);
struct TrashSpawnerSettings {
    std::vector<engine::Template> groups;  // empty: three TrashSpawnerGroup of 4 to 6 pieces
    float secondsToSpawn = 8.0f;
};
engine::Template TrashSpawnerPoint(const TrashSpawnerSettings& settings);

struct GarbageAreaSettings {
    std::string nameId;
    game::GameEvents eventToTrigger = game::GameEvents::NotImportant;
    float radius = 6.0f;  // the sphere is radius 1, so this is the object's scale
};
engine::Template GarbageArea(const GarbageAreaSettings& settings);

// The glide toward the nozzle (input: 1 - distance / 5, rising to 1 at the
// nozzle) and the shrink on the last three metres (input: 1 - distance / 3;
// 1 at input 0 so a piece keeps its size when it comes within reach of it).
engine::AnimationCurve TrashMoveCurve();
engine::AnimationCurve TrashScaleCurve();

// Hands the controller its pile templates per material and the two curves.
void AssignTrashTemplates(game::GameController& gc);

}  // namespace content
