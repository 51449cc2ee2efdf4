// One upgrade button of an upgrades panel (speed, vacuum, backpack or one coin
// machine): shows the next level's gain and price and offers to buy it, to
// watch a rewarded video for it, or only the price; "MAX" at the last level.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/core/GameData.h"
#include "game/core/GameEconomy.h"
#include "game/core/Upgrades.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Text;
class Image;
class Transform;
}  // namespace engine

namespace game {

class UIButtonUpdate : public engine::Component {
public:
    UpdateType updateType = UpdateType::PlayerVacuum;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Image> coinIcon;
    engine::Ref<engine::GameObject> btWatchVideo;
    engine::Ref<engine::Text> watchVideoTextUp, watchVideoTextDown;
    engine::Ref<engine::GameObject> btBuy;
    engine::Ref<engine::Text> buyTextUp;
    engine::Ref<engine::GameObject> levelStatusParent;       // its children are the level bars, in order
    int id = 0;                                              // PlayerMachine: which coin machine
    engine::SpriteId spriteCoinOn = engine::SpriteId::None;  // content gives the coin icon
    engine::SpriteId spriteCoinOff = engine::SpriteId::None;
    engine::Ref<engine::GameObject> costObject;
    engine::Ref<engine::Text> costPriceText;
    bool isMaxUpgrade = false;
    int currentLevelNumber = 0;
    bool isWatchingRV = false;
    // Kind of the button that started the rewarded video now playing; shared.
    static inline UpdateType _whoCalledRv = UpdateType::PlayerVacuum;
    Upgrades currentLevel;
    std::string nextLevel;
    glm::vec4 greenColor{50 / 255.0f, 255 / 255.0f, 126 / 255.0f, 1.0f};  // 32FF7E
    glm::vec4 grayColor{185 / 255.0f, 207 / 255.0f, 226 / 255.0f, 1.0f};  // B9CFE2
    std::vector<engine::Ref<engine::Image>> levelBars;
    std::string idRewardedName;
    GameEconomy _gameEconomy;
    GameData _gameData;
    int nextLevelCost = 0;

    void OnEnable() override;
    void OnDestroy() override;

    void UpdateData(int value);
    void ClickBuy();
    void ClickWatchVideo();

private:
    void UpdateUI();
    void OnRewardedEnded(bool isRewarded);
    void GiveUpgrade();
    engine::Routine LateLvlUpdate();
    engine::Routine ResetWatchingRV();

    bool _subscribed = false;
};

}  // namespace game
