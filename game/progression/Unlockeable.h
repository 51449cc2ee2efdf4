// A piece of the town bought with coins: a pad with a price label and a fill
// ring. While the player stands on it coins flow in a few per frame; at the
// last coin the piece builds itself and the next pieces of its chain appear.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/core/Collaborators.h"
#include "game/core/GameEconomy.h"
#include "game/core/SaveData.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Text;
class Image;
class BoxCollider;
}  // namespace engine

namespace game {

class Unlockeable : public engine::Component, public IUnlockeable {
public:
    UnlockableNames unlockableName = UnlockableNames::Bridge_Unlocked;
    std::string unlockableID;  // bridge label in analytics
    int itemNumber = 0;        // place in its price series; bridge 0 is the first bridge
    int cost = 0;              // coins still to be paid
    int originalCost = 0;
    engine::Ref<engine::GameObject> whenLocked;
    engine::Ref<engine::GameObject> whenUnlocked;
    std::vector<engine::Ref<Unlockeable>> listUnlockables;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> percentImage;
    bool isUnlocked = false;
    bool isHidden = false;
    GameEconomy _gameEconomy;
    bool askRating = false;

    // The price is set here, before the game controller (created after every
    // unlockable of the scene) applies the save in its own Awake.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void CheckStatus();
    void Unlock() override;
    bool IsUnlocked() const override { return isUnlocked; }
    void SetVisible();
    void PopulateSaveData(SaveData& saveData) override;
    void LoadFromSaveData(const SaveData& saveData) override;

    // Coins paid per frame for a piece of this full price.
    static int CoinsPerStep(int price);

private:
    void ComputePrice();
    void UpdateCost();
    // Pays one coin; false when the payment ends (bought, no coins, a reset).
    bool UnlockCounter();
    void AskRating();
    engine::Routine StartUnlocking();

    engine::BoxCollider* Volume() const;
    bool _priced = false;
};

}  // namespace game
