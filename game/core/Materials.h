// The four materials side by side. Every place that handles "one of the
// materials" (the controller's counters and HUD boxes, the stores and their
// prices, the trash pieces, the spawn points, the town's store pads) reads its
// row here, so a fifth material, or one more thing each material has, is one
// row or one column of this table.
#pragma once

#include <span>
#include <vector>

#include "engine/core/World.h"
#include "game/core/Vocabulary.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameController;
class GameData;
class StorePlayer;

struct Material {
    TrashType trash;
    GarbageType garbage;  // what a spawn point asks for
    ToyType toy;          // the toy made of it
    const char* toyName;  // as its popup names it
    GameUI store;         // the store that buys it and its toy
    UnlockableNames storeUnlock;
    const char* storeName;  // the store pad's object name in the town
    float pieceMinScale;    // a flying piece shrinks to this share of its size

    // The controller's counters and their HUD boxes.
    int GameController::*count;
    int GameController::*toyCount;
    const char* toyKey;              // the toy counter's name in the run summary
    int GameController::*lastCount;  // what the HUD box showed last
    int GameController::*lastToyCount;
    engine::Ref<engine::Text> GameController::*label;
    engine::Ref<engine::Text> GameController::*toyLabel;
    engine::Ref<engine::GameObject> GameController::*box;
    engine::Ref<engine::GameObject> GameController::*toyBox;
    std::vector<engine::Template> GameController::*piles;  // the spawn points' piles of it

    // Coins per item and per toy at the store.
    int GameData::*itemPrice;
    int GameData::*toyValue;

    // Its toy machine: items per toy, and the panel its intake opens.
    int GameData::*toyMachineRequired;
    GameUI toyMachineDesc;

    // What the store's counter shows of it.
    engine::Template StorePlayer::*itemTemplate;
    engine::Template StorePlayer::*toyTemplate;
};

// Every material, in the order of TrashType.
std::span<const Material> Materials();

// The row of a material; null for the mixed trash (TrashType::Normal) and for
// a window that is not a store.
const Material* MaterialOf(TrashType trash);
const Material* MaterialOfStore(GameUI store);
const Material& MaterialOf(GarbageType garbage);
const Material& MaterialOf(ToyType toy);

}  // namespace game
