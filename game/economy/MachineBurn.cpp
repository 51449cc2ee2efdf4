#include "game/economy/MachineBurn.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/GameController.h"

namespace game {

namespace {
int Level() { return GameController::Instance ? GameController::Instance->levelBurnMachine : 0; }
}  // namespace

MachineBurn::MachineBurn()
    : TrashHopper({.unitsPerPile = kUnitsPerPile,
                   .loadingStartDelay = kLoadingStartDelay,
                   .realtimeTicks = false,
                   .panel = GameUI::BurnMachine,
                   .descPanel = GameUI::BurnMachineDesc}) {}

void MachineBurn::Update() { RunBagging(1.0f); }

void MachineBurn::UpdateStatus(int) {
    maxTrash = _gameData.GetBurnMachineGarbageLimit(Level());
    RefreshDisplay();
}

void MachineBurn::SendBag() {
    const float scale = engine::Random::Range(0.8f, 1.0f);
    engine::GameObject& bag = world().Instantiate(trashTemplate, kOutOfSight);
    bag.transform().SetLocalScale(glm::vec3(scale));
    if (engine::SplineFollower* follower = LaunchBag(bag, "MachineBurn")) {
        // Past level 14 the tuning gives a ride of no length or less; the bag
        // still rides, at the shortest ride.
        follower->duration = std::max(kShortestRide, _gameData.GetBurnMachineConveyorDuration(Level()));
    }
    // The countdown is 0 or just below here, so the pause lies between about
    // 2.5 and 3 seconds: the game's own rule, kept as it is.
    unloadDelay = engine::Random::Range(unloadDelayTime, unloadDelay + kPauseSpread);
    TakeBagOut();
}

void MachineBurn::OnEndReached(float) { DropOldestBag(); }

}  // namespace game
