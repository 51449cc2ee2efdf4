// One coin machine: takes the player's normal trash while the player stands at
// the intake, bags it ten units at a time onto a conveyor into the shredder and
// drops a coin burst for every bag that reaches the end. Its contents live for
// this run only.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/SplinePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

namespace game {

class MachineA : public engine::Component {
public:
    engine::Ref<engine::GameObject> trituradora;     // small shredder wheel, turns about its up axis
    engine::Ref<engine::GameObject> trituradoraBig;  // big wheel, turns the other way
    engine::Ref<engine::GameObject> statusTrashBags;  // its children are the fill-level piles
    engine::Template coinGroup;                       // dropped per bag
    engine::Ref<engine::GameObject> coinSpawnPos;
    std::vector<engine::Ref<engine::GameObject>> statusTrashList;
    int trashCount = 0;          // units inside, not yet bagged
    int currentChildTrash = -1;  // highest pile shown; -1 none
    float speedTrituradora = 0.0f;  // degrees per second, 0..360
    bool isMachineWorking = false;  // bagging
    engine::Ref<engine::ParticleSystem> trashParticle;  // trash streaming in while loading
    engine::Ref<engine::Text> textPercent;
    engine::Ref<engine::Image> percentImage;
    int id = 0;  // coin machine 0, 1 or 2
    engine::Template trashTemplate;  // a bag with a SplineFollower
    engine::Ref<engine::SplinePath> splinePath;
    std::vector<engine::Ref<engine::GameObject>> listTrash;  // bags on the conveyor, oldest first
    float unloadDelay = 0.25f;     // countdown to the next bag, run 1.5 times faster than time
    float unloadDelayTime = 3.0f;  // countdown value between bags
    int maxTrash = 110;            // capacity; replaced from the machine's level at start
    bool isFirstTime = true;       // the first bag of the run leaves at once
    GameData _gameData;

    static constexpr int kUnitsPerBag = 10;
    static constexpr int kUnitsPerPile = 20;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // A hired worker tips his bag into the hopper: takes as many units as
    // there is room for and returns how many it took.
    int LoadFromWorker(int units);

private:
    void UpdateStatus(int value);
    engine::Routine StartLoading();
    void DisposalMethod();
    void CheckTrashCount();
    void OnEndReached(float last);
    void SendBag();
    void StopLoading();
    void RefreshDisplay();
};

}  // namespace game
