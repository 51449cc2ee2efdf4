#include "game/economy/MachineA.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"

namespace game {

namespace {

constexpr float kCountdownRate = 1.5f;
constexpr float kShredderSpinUp = 50.0f;  // degrees per second, per second
constexpr float kShredderSpinDown = 60.0f;
constexpr float kShredderTopSpeed = 360.0f;
constexpr float kLoadingStartDelay = 0.6f;
constexpr float kSlowBagDuration = 8.0f;  // seconds on the conveyor for machines 1 and 2

}  // namespace

// ---- lifecycle -------------------------------------------------------------

MachineA::MachineA()
    : TrashHopper({.unitsPerPile = kUnitsPerPile,
                   .loadingStartDelay = kLoadingStartDelay,
                   .realtimeTicks = true,
                   .panel = GameUI::MachineCoins,
                   .descPanel = GameUI::MachineCoinsDesc}) {}

void MachineA::Update() {
    const float dt = engine::Time::deltaTime;
    if (!listTrash.empty() || isMachineWorking)
        speedTrituradora += kShredderSpinUp * dt;
    else
        speedTrituradora -= kShredderSpinDown * dt;
    speedTrituradora = std::clamp(speedTrituradora, 0.0f, kShredderTopSpeed);

    RunBagging(kCountdownRate);

    float turn = speedTrituradora * dt;
    if (auto* wheel = trituradora.Get()) wheel->transform().Rotate({0.0f, turn, 0.0f});
    if (auto* wheel = trituradoraBig.Get()) wheel->transform().Rotate({0.0f, -turn, 0.0f});
}

void MachineA::OnPlayerLeft() {
    if (auto* gc = GameController::Instance) gc->RateGamePopup();
}

// ---- operations ------------------------------------------------------------

// Runs on every coin change, and after every machine upgrade through the
// refresh change of 0 that follows the level rise.
void MachineA::UpdateStatus(int) {
    int level = GameController::Instance ? GameController::Instance->GetLevelMachine(id) : 0;
    maxTrash = _gameData.GetCoinMachineGarbageLimit(level);
    RefreshDisplay();
}

int MachineA::LoadFromWorker(int units) {
    const int taken = std::clamp(maxTrash - trashCount, 0, std::max(units, 0));
    if (taken == 0) return 0;
    trashCount += taken;
    // The piles step one at a time from wherever they stand.
    if (currentChildTrash == -1) {
        currentChildTrash = 0;
        if (!statusTrashList.empty())
            if (auto* pile = statusTrashList.front().Get()) pile->SetActive(true);
    }
    CheckTrashCount();
    return taken;
}

void MachineA::SendBag() {
    engine::GameObject& bag = world().Instantiate(trashTemplate, kOutOfSight);
    // A bag that cannot ride still pays its burst.
    if (engine::SplineFollower* follower = LaunchBag(bag, "MachineA")) {
        if (id == 0) {
            // The tuning calls it a duration; machine 0's bags ride at it as a speed.
            const int level = GameController::Instance ? GameController::Instance->GetLevelMachine(0) : 0;
            follower->speed = _gameData.GetCoinMachineConveyorDuration(level);
        } else {
            unloadDelayTime = engine::Random::Range(4.0f, 6.0f);
            follower->duration = kSlowBagDuration;
        }
    }
    unloadDelay = unloadDelayTime;
    TakeBagOut();
}

void MachineA::OnEndReached(float) {
    DropOldestBag();
    if (!coinGroup) return;
    glm::vec3 at = coinSpawnPos ? coinSpawnPos->transform().position() : transform().position();
    float degrees = static_cast<float>(engine::Random::Range(0, 360));
    world().Instantiate(coinGroup, at, glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
