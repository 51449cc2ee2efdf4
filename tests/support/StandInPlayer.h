// Stands in for the character where a test needs one but not its body, meshes
// or animation: it registers itself as the player, counts what the game asks
// of it, and has no backpack unless the test gives it one.
#pragma once

#include "engine/core/World.h"
#include "game/core/Collaborators.h"

namespace testing_support {

class StandInPlayer : public engine::Component, public game::IPlayerController {
public:
    int costumeChanges = 0, upgrades = 0, bagFull = 0, dances = 0;
    engine::Ref<engine::GameObject> bagObj;  // what bag() hands out; empty: none

    void Awake() override { IPlayerController::Instance = this; }
    void OnDestroy() override {
        if (IPlayerController::Instance == this) IPlayerController::Instance = nullptr;
    }
    void ChangeCostume() override { ++costumeChanges; }
    void CharacterUpgrade() override { ++upgrades; }
    void BagGetsFull() override { ++bagFull; }
    void DisposalDancing() override { ++dances; }
    engine::GameObject* bag() override { return bagObj.Get(); }
    engine::GameObject* bagSpecial() override { return nullptr; }
    engine::Transform* dummyTop() override { return &transform(); }
    engine::Transform* PlayerTransform() override { return &transform(); }
};

}  // namespace testing_support
