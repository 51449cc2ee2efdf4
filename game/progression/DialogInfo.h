// The price bubble over a store or a toy machine: hidden until the player
// comes near, it pops up with what a piece of its material and the matching
// toy pay, or, over a toy machine, how many pieces make a toy.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Vocabulary.h"

namespace game {

class DialogInfo : public engine::Component {
public:
    GameUI gameUI = GameUI::StoreMetal;  // whose show and hide events it follows
    engine::Ref<engine::Text> priceBasic;
    engine::Ref<engine::Text> priceToy;  // may be absent over a toy machine
    GameData _gameData;

    // The game's own pop: seconds.
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kHideSeconds = 0.4f;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnShowUI(GameUI ui, int id);
    void OnHideUI(GameUI ui, int id);
    void Fill();
    bool _enabledOnce = false;
    bool _subscribed = false;
};

}  // namespace game
