// One coin machine: takes the player's normal trash while the player stands at
// the intake, bags it ten units at a time onto a conveyor into the shredder and
// drops a coin burst for every bag that reaches the end. Its contents live for
// this run only.
#pragma once

#include "game/economy/TrashHopper.h"

namespace game {

class MachineA : public TrashHopper {
public:
    engine::Ref<engine::GameObject> trituradora;     // small shredder wheel, turns about its up axis
    engine::Ref<engine::GameObject> trituradoraBig;  // big wheel, turns the other way
    engine::Template coinGroup;                      // dropped per bag
    engine::Ref<engine::GameObject> coinSpawnPos;
    float speedTrituradora = 0.0f;  // degrees per second, 0..360
    int id = 0;                     // coin machine 0, 1 or 2

    static constexpr int kUnitsPerPile = 20;

    MachineA();

    void Update() override;

    // A hired worker tips his bag into the hopper: takes as many units as
    // there is room for and returns how many it took.
    int LoadFromWorker(int units);

private:
    void UpdateStatus(int value) override;
    int PanelId() const override { return id; }
    void OnPlayerLeft() override;
    void SendBag() override;
    void OnEndReached(float last) override;
};

}  // namespace game
