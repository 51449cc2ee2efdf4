// A workman who keeps his garbage spots supplied: when one of them has been
// emptied he waves, walks out from his load zone with a bag, dumps a fresh
// pile there, walks back, and looks for the next empty spot. He never deals
// with the player. Spots he cannot reach yet (on an island whose bridge is
// not bought) wait until a bridge joins them.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameData.h"

namespace game {

class GarbageParent;

class Workman : public engine::Component {
public:
    engine::Ref<engine::GameObject> spawnGarbageContainer;  // children: his spots, in order
    engine::Ref<engine::GameObject> loadZonePosition;       // inside a trigger tagged "LoadZoneWorker"
    engine::Ref<engine::GameObject> garbageHands;           // the bag he carries out
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavAgent> agent;
    std::vector<engine::Ref<GarbageParent>> listGarbageParents;
    glm::vec3 destination{0.0f};
    int state = 0;  // 0 idle, 1 walking back, 2 walking with the bag, 3 waving
    bool hasDestination = false;
    engine::Ref<GarbageParent> currentGarbageParent;
    GameData _gameData;

    // The game's own rhythm: seconds.
    static constexpr float kLookEvery = 1.0f;
    static constexpr float kWaveSeconds = 1.5f;
    static constexpr float kSetOffSeconds = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine CheckForEmptyTrash();
    engine::Routine StartWaving();
    engine::Routine GoToSpawnZone();
    engine::Routine GoToZonePosition();
    void SetState(int value);
    bool CanReach(const GarbageParent& spot);
    bool _enabledOnce = false;
    std::vector<bool> _toldUnreachable;  // one line per spot that cannot be reached yet
};

}  // namespace game
