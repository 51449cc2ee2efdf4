// The burn machine: the big sink for normal trash. Loads from the player like
// a coin machine, bags ten units at a time and sends the bags along a slow
// conveyor into the burner (BurnerCtrl), which pays in coin bursts. Capacity
// and ride follow the saved burn-machine level; its contents live for this
// run only.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/SplinePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"

namespace game {

class MachineBurn : public engine::Component {
public:
    engine::Ref<engine::GameObject> statusTrashBags;  // its children are the fill-level piles
    std::vector<engine::Ref<engine::GameObject>> statusTrashList;
    engine::Ref<engine::ParticleSystem> trashParticle;
    int trashCount = 0;
    int maxTrash = 110;  // replaced from the level at start
    engine::Ref<engine::Text> textPercent;
    engine::Ref<engine::Image> percentImage;
    engine::Template trashTemplate;  // a bag with a SplineFollower
    engine::Ref<engine::SplinePath> splinePath;
    std::vector<engine::Ref<engine::GameObject>> listTrash;  // bags on the conveyor, oldest first
    float unloadDelay = 0.25f;     // seconds until the next bag
    float unloadDelayTime = 3.0f;  // lower bound of the pause between bags
    bool isFirstTime = true;
    bool isMachineWorking = false;
    int currentChildTrash = -1;
    GameData _gameData;

    static constexpr int kUnitsPerBag = 10;
    static constexpr int kUnitsPerPile = 10;
    // The random pause after a bag reaches this far above the current countdown.
    static constexpr float kPauseSpread = 2.5f;
    static constexpr float kLoadingStartDelay = 1.0f;
    // A ride never shorter than this, whatever the saved level says.
    static constexpr float kShortestRide = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void UpdateStatus(int value);
    engine::Routine StartLoading();
    void DisposalMethod();
    void CheckTrashCount();
    void OnEndReached(float last);
    void SendBag();
    void StopLoading();
};

}  // namespace game
