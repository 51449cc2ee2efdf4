// The garbage crane of a trash area: it watches the area's spawn points and,
// once the player has emptied every one of them, lifts a pile off its own heap
// for each point in turn and drops fresh trash there; then its heap grows back
// pile by pile and it watches again. It takes nothing and pays nothing.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace game {

class GarbageParent;

class MachineIman : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;                 // integer "state": 0 idle, 1 working
    engine::Ref<engine::GameObject> spawnGarbageContainer;  // children: the area's spawn points
    engine::Ref<engine::GameObject> containerGarbage;       // children: the heap's piles
    std::vector<engine::Ref<GarbageParent>> listGarbageParents;
    std::vector<engine::Ref<engine::GameObject>> listGarbage;
    int currentSpawner = 0;

    // The crane's rhythm, the game's own numbers: seconds.
    static constexpr float kCheckEvery = 1.0f;
    static constexpr float kLiftSeconds = 1.5f;
    static constexpr float kSwingSeconds = 1.8f;
    static constexpr float kSettleSeconds = 0.5f;
    static constexpr float kRestockEvery = 0.2f;

    void Awake() override;
    void Start() override;

private:
    engine::Routine CheckForEmptyTrash();
    engine::Routine StartLoading();
    engine::Routine ReloadGarbage();
    void SetState(int state);
};

}  // namespace game
