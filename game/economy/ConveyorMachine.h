// What every machine with a conveyor shares (the coin machines, the burn
// machine, the toy machines): trash taken in at an intake, counted, and sent
// away as bags that ride a spline once from the machine to its end, where the
// machine does what it does with them (pays, burns, builds a toy).
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"

namespace game {

class ConveyorMachine : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> trashParticle;  // trash streaming into the intake while loading
    engine::Ref<engine::Image> percentImage;            // the fill bar
    engine::Template trashTemplate;                     // a bag with a SplineFollower
    engine::Ref<engine::SplinePath> splinePath;
    std::vector<engine::Ref<engine::GameObject>> listTrash;  // bags on the conveyor, oldest first
    int trashCount = 0;                                      // units inside, not yet sent
    float unloadDelay = 0.25f;                               // countdown to the next bag
    bool isMachineWorking = false;                           // sending bags
    GameData _gameData;

protected:
    // A new bag out of sight, listed last on the conveyor, its follower set to
    // ride the spline once and end in OnEndReached. A bag without a follower
    // cannot ride: that is logged under `owner`'s name, the bag ends at once
    // and null is returned.
    engine::SplineFollower* LaunchBag(engine::GameObject& bag, const char* owner);
    // Takes the oldest bag off the conveyor.
    void DropOldestBag();
    virtual void OnEndReached(float last) = 0;

    // Where a bag waits before it joins the conveyor.
    static constexpr glm::vec3 kOutOfSight{0.0f, -400.0f, 0.0f};
};

}  // namespace game
