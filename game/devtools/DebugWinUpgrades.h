// The developer window for upgrade levels and coins: each level steps up or
// down, wrapping within 0 to 10, the coins are typed in, the bag can be
// emptied and every unlockable opened at once.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class GameController;

class DebugWinUpgrades : public engine::Component {
public:
    static constexpr int kMaxLevel = 10;

    engine::Ref<engine::Text> textRunCurrent;
    engine::Ref<engine::Text> textBackpackCurrent;
    engine::Ref<engine::Text> textVacuumCurrent;
    engine::Ref<engine::InputField> inputField;

    void TapBackRun();
    void TapNextRun();
    void TapBackBackpack();
    void TapNextBackpack();
    void TapBackVacuum();
    void TapNextVacuum();
    void TapEmptyTrash();
    // The input's end of edit: a whole decimal number becomes the coins;
    // anything else (or a number below zero) leaves them as they are.
    void UpdateCoinValue(const std::string& val);
    void TapUnlockAll();
    void TapDone();

    void Start() override;

private:
    void Step(int& level, int by, engine::Ref<engine::Text>& label);
    void StepLevel(int GameController::*field, int by, engine::Ref<engine::Text>& label);
    void ShowLevels();
};

}  // namespace game
