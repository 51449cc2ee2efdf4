// One toy machine: takes one sorted material from the backpack, an item every
// tick while the player stands at the intake, until it holds what one toy
// needs; then it closes, smokes, sends the items up its conveyor as bags and
// puts the toy on its output spot. It takes nothing while it works or while
// its toy waits. Its contents live for this run only.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/economy/ConveyorMachine.h"

namespace game {

class ToyCollectible;

struct Material;
class TrashLoader : public ConveyorMachine {
public:
    engine::Ref<engine::ParticleSystem> machineSmoke;  // while working
    engine::Ref<engine::Text> textCapacity;            // "4/10", or an icon while working or ready
    engine::Ref<engine::GameObject> doorUp, doorDown;  // the conveyor doors, moved on local y per bag
    engine::Ref<engine::GameObject> puertita;          // the intake's small door
    TrashType garbageType = TrashType::Metal;
    engine::Ref<ToyCollectible> toyCollectible;
    int trashLoaded = 0;           // bags that reached the end in this cycle
    float unloadDelayTime = 1.0f;  // seconds between bags
    int requiredTrash = 0;
    int currentGarbageCount = 0;
    float followDuration = 6.0f;  // used as the bags' speed along the path, units per second
    // What the display shows while working and once the toy is ready; the
    // content points these at its own icons.
    std::string workingText = "<sprite=2>";
    std::string readyText = "<sprite=3>";

    // Door poses and timings of the machine's own rules.
    static constexpr float kDoorTurnSeconds = 0.8f;
    static constexpr float kLoadingStartDelay = 1.0f;
    static constexpr float kLoadingTick = 0.1f;
    static constexpr float kSpawnToyDelay = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The toy spot holds a toy that is not yet taken.
    bool HasToyWaiting() const;

private:
    const Material& Row() const;
    void UpdateStatus(int value = 0);
    void OnToyIsTaken(ToyType toyType, bool isDouble);
    void GetCurrentGarbageCount();
    void DisposalMethod();
    void CloseIntake();
    void SendBag();
    void OnEndReached(float last) override;
    engine::Routine StartLoading();
    engine::Routine SpawnToy();
};

}  // namespace game
