// A store's counter: walking in sells the player's whole stock of the store's
// material and its toys at once, shows the items popping onto the counter,
// turns them into coin bursts and pays the total 3.6 s after the entry. Set to
// the upgrades panel it is the upgrade stand; set to any other panel it only
// opens that panel.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/Vocabulary.h"

namespace game {

class StorePlayer : public engine::Component {
public:
    GameUI playerUI = GameUI::PlayerUI;
    std::vector<engine::Ref<engine::GameObject>> listPos;  // the counter slots: children from the second on
    std::vector<engine::Ref<engine::GameObject>> listObjects;
    std::vector<engine::Ref<engine::GameObject>> listToyObjects;
    engine::Template ItemTemplate;
    engine::Template ToyTemplate;
    int coinsToSum = 0;  // price of the sale in progress
    GameData _gameData;

    // The show's items per material, chosen from at start by playerUI.
    engine::Template itemMetalTemplate, itemPlasticoTemplate, itemOrganicoTemplate, itemPapelTemplate;
    engine::Template itemToyRobotTemplate, itemToyCatTemplate, itemToyCactusTemplate, itemToyDragonTemplate;

    // Seconds from the entry to the bursts, and from the bursts to the payment.
    static constexpr float kShowSeconds = 2.5f;
    static constexpr float kPayDelay = 1.1f;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The store's material, false for the upgrade stand and other panels.
    bool Material(TrashType& material) const;

private:
    void InstantiateItems();
    engine::Routine InstantiateCoins();
    // The player's stock of the store's material and of its toys.
    void Stock(int& items, int& toys) const;
    int Price(int items, int toys) const;
    void ShowItem(const engine::Template& t, const glm::vec3& slot, float delay, bool withSound,
                  std::vector<engine::Ref<engine::GameObject>>& into);
};

}  // namespace game
