#include "app/Summary.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/core/SavedFields.h"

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
    // The saved fields the summary reports, in the save file's order...
    game::saved::ForEachField([&](const auto& f) {
        if (f.inSummary) j[f.key] = g->*f.live;
    });
    // ...and what only this run knows.
    j["totalCoins"] = g->totalCoins;
    j["maxTrash"] = g->maxTrash;
    for (const game::Material& m : game::Materials()) j[m.toyKey] = g->*m.toyCount;
    j["areasFound"] = g->GetAreaFoundCount();
    j["unlocked"] = g->UnlockedCount();
    j["unlockables"] = static_cast<int>(g->listUnlockeables.size());
    j["ratsCaught"] = g->ratsCaught;
    j["interstitialsShown"] = interstitialsShown;
    j["rewardedShown"] = rewardedShown;
    j["analyticsEvents"] = engine::Analytics::EventsSent();
    return j.dump();
}

}  // namespace app
