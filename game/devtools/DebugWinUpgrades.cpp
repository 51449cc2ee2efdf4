/*
 * Edits upgrade levels and coins directly on the game controller. The level buttons go through
 * StepLevel, which picks the field, and Step, which wraps it and rewrites one label. Coins arrive
 * as text in UpdateCoinValue and reach the controller only when the whole text is a valid amount.
 */
#include "game/devtools/DebugWinUpgrades.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"

namespace game {

void DebugWinUpgrades::Start() {
    ShowLevels();
    // The field opens with the current amount, so ending an edit without typing gives the same
    // coins back.
    if (GameController* gc = GameController::Instance)
        if (auto* input = inputField.Get()) input->SetText(std::to_string(gc->coins));
}

void DebugWinUpgrades::ShowLevels() {
    GameController* gc = GameController::Instance;
    if (!gc) return;
    if (auto* t = textRunCurrent.Get()) t->SetText(std::to_string(gc->levelSpeed));
    if (auto* t = textBackpackCurrent.Get()) t->SetText(std::to_string(gc->levelBackpack));
    if (auto* t = textVacuumCurrent.Get()) t->SetText(std::to_string(gc->levelVacuum));
}

void DebugWinUpgrades::Step(int& level, int by, engine::Ref<engine::Text>& label) {
    // There are 11 levels, 0 to 10, hence kMaxLevel + 1: 10 stepped on is 11 % 11 = 0, and 0
    // stepped back is -1 + 11 = 10.
    level = ((level + by) % (kMaxLevel + 1) + (kMaxLevel + 1)) % (kMaxLevel + 1);
    if (auto* t = label.Get()) t->SetText(std::to_string(level));
}

// Resolves the field to a reference so that Step writes straight into the controller; without a
// controller neither level nor label changes.
void DebugWinUpgrades::StepLevel(int GameController::*field, int by, engine::Ref<engine::Text>& label) {
    if (GameController* gc = GameController::Instance) Step(gc->*field, by, label);
}

void DebugWinUpgrades::TapBackRun() { StepLevel(&GameController::levelSpeed, -1, textRunCurrent); }
void DebugWinUpgrades::TapNextRun() { StepLevel(&GameController::levelSpeed, +1, textRunCurrent); }
void DebugWinUpgrades::TapBackBackpack() { StepLevel(&GameController::levelBackpack, -1, textBackpackCurrent); }
void DebugWinUpgrades::TapNextBackpack() { StepLevel(&GameController::levelBackpack, +1, textBackpackCurrent); }
void DebugWinUpgrades::TapBackVacuum() { StepLevel(&GameController::levelVacuum, -1, textVacuumCurrent); }
void DebugWinUpgrades::TapNextVacuum() { StepLevel(&GameController::levelVacuum, +1, textVacuumCurrent); }

void DebugWinUpgrades::TapEmptyTrash() {
    if (GameController* gc = GameController::Instance) gc->DebugEmptyTrash();
}

void DebugWinUpgrades::UpdateCoinValue(const std::string& val) {
    engine::Log::Info(val);
    GameController* gc = GameController::Instance;
    if (!gc) return;
    int coins = 0;
    const char* end = val.data() + val.size();
    // from_chars skips no spaces and takes no plus sign. It stops at the first character it can't
    // use, so "12a" reads 12 with ptr short of end, and a number too big for int is reported in
    // ec.
    auto [ptr, ec] = std::from_chars(val.data(), end, coins);
    // A purse below zero is no state the game can be in.
    if (ec != std::errc() || ptr != end || val.empty() || coins < 0) {
        engine::Log::Warn("[DebugWinUpgrades] \"" + val + "\" is not a whole number: coins stay " +
                          std::to_string(gc->coins));
        return;
    }
    // UpdateTexts is given no amount, so the coins are stored before it is called.
    gc->coins = coins;
    gc->UpdateTexts();
}

void DebugWinUpgrades::TapUnlockAll() {
    if (GameController* gc = GameController::Instance) gc->DebugUnlockAll();
}

void DebugWinUpgrades::TapDone() { world().Destroy(&gameObject()); }

}  // namespace game
