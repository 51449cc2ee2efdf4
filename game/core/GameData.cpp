// Levelled tuning values, all on the growth rule of GameEconomy.
#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/core/GameEconomy.h"

namespace game {

// The plain Grow result is kept unrounded, as rounding to tens would wipe out such small values:
// level 1 gives about 4.725.
float GameData::GetRunSpeed(int level) const {
    return GameEconomy::Grow(Base_Value_Run_Speed, Inflation_Value_Run_Speed, level);
}

// Whole capacities go through the price rounding, so steps are uneven: level 1 gives 100, while
// level 2 gives 125, which rounds up to 130.
int GameData::GetBagLimit(int level) const {
    return GameEconomy::GrowWhole(Base_Value_Bag_Limit, Inflation_Value_Bag_Limit, level);
}

float GameData::GetVacuumRadius(int level) const {
    return GameEconomy::Grow(Base_Value_Vacuum_Radius, Inflation_Value_Vacuum_Radius, level);
}

float GameData::GetVacuumPower(int level) const {
    return GameEconomy::Grow(Base_Value_Vacuum_Power, Inflation_Value_Vacuum_Power, level);
}

int GameData::GetCoinMachineGarbageLimit(int level) const {
    return GameEconomy::GrowWhole(Base_Value_Coin_Machine_Garbage_Limit, Inflation_Value_Coin_Machine_Max_Trash, level);
}

float GameData::GetCoinMachineConveyorDuration(int level) const {
    return GameEconomy::Grow(Base_Value_Coin_Machine_Conveyor_Duration, Inflation_Value_Coin_Machine_Conveyor_Duration,
                             level);
}

int GameData::GetBurnMachineGarbageLimit(int level) const {
    return GameEconomy::GrowWhole(Base_Value_Burn_Machine_Garbage_Limit, Inflation_Value_Burn_Machine_Max_Trash, level);
}

float GameData::GetBurnMachineConveyorDuration(int level) const {
    const float b = Base_Value_Burn_Machine_Conveyor_Duration;
    const float grown = GameEconomy::Grow(b, Inflation_Value_Burn_Machine_Conveyor_Duration, level);
    // Mirrors the growth around the base, so what Grow adds is taken away instead: at level 2, 28
    // - 15.435 leaves about 12.565 seconds.
    const float duration = 2.0f * b - grown;
    // Grow saturates at ±FLT_MAX, but the difference can still overflow.
    if (std::isnan(duration)) return 0.0f;
    constexpr float kMax = std::numeric_limits<float>::max();
    return std::clamp(duration, -kMax, kMax);
}

// Grows by one base per level: level 3 pays 40. Rounding still applies, so level 100 gives 1010
// and pays 1000.
int GameData::GetISPrizeCoins(int level) const {
    // 64-bit so that a huge level saturates instead of wrapping the prize negative.
    const int64_t lvl = std::max(level, 0);
    const int64_t prize = int64_t{Base_IS_Prize_Coins} + lvl * int64_t{Base_IS_Prize_Coins};
    const int64_t lo = std::numeric_limits<int>::min();
    const int64_t hi = std::numeric_limits<int>::max();
    // The clamp must come before the cast, since the sum may not fit an int. Rounding comes last,
    // so the highest prize is 2147483000.
    return RoundValue(static_cast<int>(std::clamp(prize, lo, hi)));
}

int GameData::RoundValue(int n) { return GameEconomy::RoundCost(n); }

}  // namespace game
