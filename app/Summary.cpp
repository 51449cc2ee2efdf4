#include "app/Summary.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "game/core/GameController.h"

namespace app {

std::string MakeSummary(const platform::RunResult& run, int interstitialsShown, int rewardedShown) {
    nlohmann::ordered_json j;
    // Whole milliseconds: the fixed step in single precision leaves a tail of noise.
    j["gameSeconds"] = std::round(run.gameSeconds * 1e3) / 1e3;
    j["frames"] = run.frames;
    j["wallSeconds"] = run.wallSeconds;
    const game::GameController* g = game::GameController::Instance;
    game::GameController fresh;  // a new game's values when no controller is alive
    if (!g) g = &fresh;
    j["coins"] = g->coins;
    j["totalCoins"] = g->totalCoins;
    j["trash"] = g->trash;
    j["maxTrash"] = g->maxTrash;
    j["metal"] = g->metal;
    j["plastico"] = g->plastico;
    j["organico"] = g->organico;
    j["papel"] = g->papel;
    j["toyRobot"] = g->toyRobot;
    j["toyCat"] = g->toyCat;
    j["toyCactus"] = g->toyCactus;
    j["toyDragon"] = g->toyDragon;
    j["levelSpeed"] = g->levelSpeed;
    j["levelVacuum"] = g->levelVacuum;
    j["levelBackpack"] = g->levelBackpack;
    j["levelMachine"] = {g->levelMachine[0], g->levelMachine[1]};
    j["levelMachineC"] = g->levelMachineC;
    j["levelIS"] = g->levelIS;
    j["tutorialStatus"] = g->tutorialStatus;
    j["progressionEventState"] = g->progressionEventState;
    j["playTime"] = g->playTime;
    j["areasFound"] = g->GetAreaFoundCount();
    j["unlocked"] = g->UnlockedCount();
    j["unlockables"] = static_cast<int>(g->listUnlockeables.size());
    j["interstitialsShown"] = interstitialsShown;
    j["rewardedShown"] = rewardedShown;
    j["analyticsEvents"] = engine::Analytics::EventsSent();
    return j.dump();
}

}  // namespace app
