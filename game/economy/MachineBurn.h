// The burn machine: the big sink for normal trash. Loads from the player like
// a coin machine, bags ten units at a time and sends the bags along a slow
// conveyor into the burner (BurnerCtrl), which pays in coin bursts. Capacity
// and ride follow the saved burn-machine level; its contents live for this
// run only.
#pragma once

#include "game/economy/TrashHopper.h"

namespace game {

class MachineBurn : public TrashHopper {
public:
    static constexpr int kUnitsPerPile = 10;
    // The random pause after a bag reaches this far above the current countdown.
    static constexpr float kPauseSpread = 2.5f;
    static constexpr float kLoadingStartDelay = 1.0f;
    // A ride never shorter than this, whatever the saved level says.
    static constexpr float kShortestRide = 1.0f;

    MachineBurn();

    void Update() override;

private:
    void UpdateStatus(int value) override;
    // The capacity is read again from the level with every unit.
    void ShowFill() override { UpdateStatus(0); }
    void SendBag() override;
    void OnEndReached(float last) override;
};

}  // namespace game
