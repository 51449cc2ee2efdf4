/*
 * Puts bags on the spline and takes them off again. LaunchBag appends and DropOldestBag removes
 * from the front, so listTrash is a queue in launch order.
 */
#include "game/economy/ConveyorMachine.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

engine::SplineFollower* ConveyorMachine::LaunchBag(engine::GameObject& bag, const char* owner) {
    // Listed before the follower check, because the failure path runs OnEndReached, which may take
    // a bag off the list.
    listTrash.emplace_back(&bag);
    auto* follower = bag.GetComponentInChildren<engine::SplineFollower>(true);
    if (!follower) {
        engine::Log::Warn(std::string("[") + owner + "] bag template without a SplineFollower");
        OnEndReached(1.0f);
        return nullptr;
    }
    follower->spline = splinePath;
    follower->wrapMode = engine::SplineWrapMode::Once;
    follower->SetOnEnd([this](float last) { OnEndReached(last); }, this);
    return follower;
}

void ConveyorMachine::DropOldestBag() {
    if (listTrash.empty()) return;
    if (auto* oldest = listTrash.front().Get()) world().Destroy(oldest);
    listTrash.erase(listTrash.begin());
}

}  // namespace game
