// The worker the player can hire. Before hiring he chats like a townsperson,
// and his popup's button offers the hire for a rewarded video. Hired, he
// follows the player; when the player stands still with a full bag he takes
// the whole load and carries it to the first coin machine, where he tips it
// into the hopper and stays. Hiring is not saved: after a restart he waits to
// be hired again. He keeps quiet until the tutorial is over.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/core/Collaborators.h"
#include "game/player/PlayerController.h"
#include "game/progression/ChatCharacter.h"

namespace game {

class MachineA;

class WorkersController : public ChatCharacter, public IHiredWorker, public IHireableWorker {
public:
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Animator> animator;           // "state": 0 idle, 5 following, 2 carrying; "yayA", "yayB"
    std::vector<engine::Ref<MachineA>> coinMachines;  // the first takes the bag
    // Where he stands to tip the bag, from the machine's own place and turn
    // (in front of its hopper).
    glm::vec3 machineDropOffset{0.0f, 0.0f, -2.3f};
    engine::Ref<engine::GameObject> bagObject;
    int trashQuantity = 0;  // the load he carries
    bool isMoving = false;
    int workingStatus = 0;  // 0 for hire (chatting), 1 hired and following, 2 with the bag

    // The game's own numbers for the walk with the bag.
    static constexpr float kCarrySpeed = 2.0f;             // m/s
    static constexpr float kCarryStoppingDistance = 0.5f;  // metres
    static constexpr int kBackground = 3;

    WorkersController() { waitTimeBeforeNextDialog = 5.0f; }

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void HireWorker() override;
    bool IsAvailable() const override { return workingStatus == 1; }
    void GiveBag() override;
    void OnGameEvent(GameEvents gameEvents);

private:
    void SetState(int state);
    void Deliver();
    bool _enabledOnce = false;
    bool _subscribed = false;
    bool _delivered = false;
};

}  // namespace game
