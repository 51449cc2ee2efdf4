// What the coin machines and the burn machine share: a hopper the player fills
// with normal trash while standing at the intake, shown as a count, a fill bar
// and a heap of piles, and emptied ten units a bag onto the conveyor, the
// first bag of the run at once and then one every countdown. Each machine
// says what its capacity is, how long a bag rides and what the bag does at
// the end. Its contents live for this run only.
#pragma once

#include <vector>

#include "engine/ui/Text.h"
#include "game/core/Vocabulary.h"
#include "game/economy/ConveyorMachine.h"

namespace game {

class TrashHopper : public ConveyorMachine {
public:
    engine::Ref<engine::GameObject> statusTrashBags;  // its children are the fill-level piles
    std::vector<engine::Ref<engine::GameObject>> statusTrashList;
    engine::Ref<engine::Text> textPercent;
    int maxTrash = 110;            // capacity; replaced from the machine's level at start
    int currentChildTrash = -1;    // highest pile shown; -1 none
    float unloadDelayTime = 3.0f;  // countdown value between bags
    bool isFirstTime = true;       // the first bag of the run leaves at once

    static constexpr int kUnitsPerBag = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // How one kind of machine runs its hopper.
    struct Rules {
        int unitsPerPile;         // one more pile shows for every this many units
        float loadingStartDelay;  // seconds from the player's arrival to the first unit
        bool realtimeTicks;       // the units come in on real time, not game time
        GameUI panel, descPanel;  // shown while the player stands at the intake
    };
    explicit TrashHopper(const Rules& rules) : _rules(rules) {}

    // On every coin change: the capacity from the machine's level, then the display.
    virtual void UpdateStatus(int value) = 0;
    // Which machine of its kind the panels are for.
    virtual int PanelId() const { return 0; }
    virtual void OnPlayerLeft() {}
    // Puts the next bag on the conveyor.
    virtual void SendBag() = 0;

    // Counts the bags out while the machine works; `countdownRate` is how
    // fast the countdown between bags runs against game time.
    void RunBagging(float countdownRate);
    // Ten units leave with the bag just sent.
    void TakeBagOut();
    // The count and the fill bar.
    void RefreshDisplay();
    // After every change of the contents: ShowFill, then the piles.
    void CheckTrashCount();
    virtual void ShowFill() { RefreshDisplay(); }

private:
    void DisposalMethod();
    void StopLoading();
    engine::Routine StartLoading();

    Rules _rules;
};

}  // namespace game
