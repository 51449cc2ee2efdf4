// The game controller's saved state as one list: per field, its key, the
// controller's live field, the save record's field, the rule that brings a
// loaded value back into range, and whether the run summary reports it.
// PopulateSaveData, LoadFromSaveData and the summary all walk this list, so
// a new saved field is one row here (and one member of SaveData).
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <type_traits>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/SaveData.h"

namespace game::saved {

// One row. `clamp` may be null: every value of the type is a good one.
template <class Live, class Stored>
struct Field {
    const char* key;
    Live GameController::*live;
    Stored SaveData::*stored;
    void (*clamp)(const GameController& gc, Live& value);
    bool inSummary;
};

// ---- clamp rules ---------------------------------------------------------

// A count or a clock: never below zero.
inline void NotNegative(const GameController&, int& v) { v = std::max(v, 0); }

// A level indexes its upgrade table; an empty table (no content yet) only
// bounds it from below.
template <std::vector<Upgrades> GameController::*Table>
void LevelOf(const GameController& gc, int& v) {
    const auto& line = gc.*Table;
    v = std::clamp(v, 0, line.empty() ? INT_MAX : static_cast<int>(line.size()) - 1);
}

template <std::vector<Upgrades> GameController::*Table, size_t N>
void LevelsOf(const GameController& gc, std::array<int, N>& levels) {
    for (int& v : levels) LevelOf<Table>(gc, v);
}

template <int Lo, int Hi>
void Within(const GameController&, int& v) {
    v = std::clamp(v, Lo, Hi);
}

// The bag holds what it can: a load above the capacity of the (already
// clamped) backpack level is cut to it.
inline void BagLoad(const GameController& gc, int& v) {
    v = std::clamp(v, 0, gc._gameData.GetBagLimit(gc.levelBackpack));
}

// Outside the tutorial's steps (-1 done, 0..8) counts as done.
inline void TutorialStep(const GameController&, int& v) {
    if (v < -1 || v > 8) v = -1;
}

// ---- copying between the controller and the record -----------------------

inline void Store(int v, int& out) { out = v; }
inline void Store(bool v, bool& out) { out = v; }
template <size_t N>
void Store(const std::array<int, N>& v, std::vector<int>& out) {
    out.assign(v.begin(), v.end());
}

inline void Restore(int v, int& out) { out = v; }
inline void Restore(bool v, bool& out) { out = v; }
// The record always holds kMachineCount levels after a load; a record made
// by hand may hold fewer, and the missing ones read as level 0.
template <size_t N>
void Restore(const std::vector<int>& v, std::array<int, N>& out) {
    for (size_t i = 0; i < N; ++i) out[i] = i < v.size() ? v[i] : 0;
}

// ---- the list --------------------------------------------------------------

// Calls visit(Field<Live, Stored>) once per saved field, in the file's order.
template <class Visit>
void ForEachField(Visit&& visit) {
    using GC = GameController;
    using SD = SaveData;
    constexpr bool kSummary = true, kNoSummary = false;
    auto row = [&visit]<class L, class S>(const char* key, L GC::*live, S SD::*stored,
                                          std::type_identity_t<void (*)(const GC&, L&)> clamp, bool summary) {
        visit(Field<L, S>{key, live, stored, clamp, summary});
    };
    row("coins", &GC::coins, &SD::coins, NotNegative, kSummary);
    row("levelSpeed", &GC::levelSpeed, &SD::levelSpeed, LevelOf<&GC::upgradeDataRun>, kSummary);
    row("levelVacuum", &GC::levelVacuum, &SD::levelVacuum, LevelOf<&GC::upgradeDataVacuum>, kSummary);
    row("levelBackpack", &GC::levelBackpack, &SD::levelBackpack, LevelOf<&GC::upgradeDataBackpack>, kSummary);
    row("levelIS", &GC::levelIS, &SD::levelIS, Within<0, GC::kMaxLevelIS>, kSummary);
    row("levelMachine", &GC::levelMachine, &SD::levelMachine, LevelsOf<&GC::upgradeDataCoinMachine, 2>, kSummary);
    row("levelMachineC", &GC::levelMachineC, &SD::levelMachineC, LevelOf<&GC::upgradeDataCoinMachine>, kSummary);
    row("levelBurnMachine", &GC::levelBurnMachine, &SD::levelBurnMachine, NotNegative, kNoSummary);
    row("trash", &GC::trash, &SD::trash, BagLoad, kSummary);  // after levelBackpack
    row("metal", &GC::metal, &SD::metal, NotNegative, kSummary);
    row("papel", &GC::papel, &SD::papel, NotNegative, kSummary);
    row("plastico", &GC::plastico, &SD::plastico, NotNegative, kSummary);
    row("organico", &GC::organico, &SD::organico, NotNegative, kSummary);
    row("tutorialStatus", &GC::tutorialStatus, &SD::tutorialStatus, TutorialStep, kSummary);
    row("incrementalGiftCoins", &GC::incrementalGiftCoins, &SD::incrementalGiftCoins, NotNegative, kNoSummary);
    row("playerHat", &GC::playerHat, &SD::playerHat, NotNegative, kNoSummary);
    row("playerBag", &GC::playerBag, &SD::playerBag, NotNegative, kNoSummary);
    row("playerGlass", &GC::playerGlass, &SD::playerGlass, NotNegative, kNoSummary);
    row("playerCloth", &GC::playerCloth, &SD::playerCloth, NotNegative, kNoSummary);
    row("playerHead", &GC::playerHead, &SD::playerHead, NotNegative, kNoSummary);
    row("playerBody", &GC::playerBody, &SD::playerBody, NotNegative, kNoSummary);
    row("playerVehicle", &GC::playerVehicle, &SD::playerVehicle, Within<0, 2>, kNoSummary);
    row("staticUnlockIDCount", &GC::staticUnlockIDCount, &SD::staticUnlockIDCount, NotNegative, kNoSummary);
    row("playTime", &GC::playTime, &SD::playTime, NotNegative, kSummary);
    row("retentionPlayTime", &GC::retentionPlayTime, &SD::retentionPlayTime, NotNegative, kNoSummary);
    row("progressionEventState", &GC::progressionEventState, &SD::progressionEventState, nullptr, kSummary);
    row("configHaptics", &GC::configHaptics, &SD::configHaptics, nullptr, kNoSummary);
    row("configJoystick", &GC::configJoystick, &SD::configJoystick, nullptr, kNoSummary);
    row("configAntiAliasing", &GC::configAntiAliasing, &SD::configAntiAliasing, nullptr, kNoSummary);
    row("helperCoinMachineCont", &GC::helperCoinMachineCont, &SD::helperCoinMachineCont, NotNegative, kNoSummary);
    row("isSoundOn", &GC::isSoundOn, &SD::isSoundOn, nullptr, kNoSummary);
}

}  // namespace game::saved
