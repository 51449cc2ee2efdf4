// Price series and the shared growth and rounding rule.
#include "game/core/GameEconomy.h"

#include <cmath>
#include <limits>

namespace game {

int GameEconomy::GetPriceUpgradeRun(int level) const {
    return GrowWhole(Base_Price_Upgrade_Run, Inflation_Upgrades, level);
}

int GameEconomy::GetPriceUpgradeBag(int level) const {
    return GrowWhole(Base_Price_Upgrade_Bag, Inflation_Upgrades, level);
}

int GameEconomy::GetPriceUpgradeVacuum(int level) const {
    return GrowWhole(Base_Price_Upgrade_Vacuum, Inflation_Upgrades, level);
}

int GameEconomy::GetPriceUpgradeCoinMachine(int level) const {
    return GrowWhole(Base_Price_Upgrade_Coin_Machine, Inflation_Upgrades, level);
}

int GameEconomy::GetPriceBridge(int number) const { return GrowWhole(Base_Price_Bridge, Inflation_Bridges, number); }

int GameEconomy::GetPriceUnlockables(int number) const {
    return GrowWhole(Base_Price_Unlockables, Inflation_Price_Unlockables, number);
}

int GameEconomy::RoundCost(int n) {
    if (n >= 1000 && n <= 9999) return n - n % 100;
    if (n >= 10000) return n - n % 1000;
    // % keeps the sign of n, so for a negative n, r is at most 0 and the result
    // moves toward zero. Nothing overflows: with n below 1000, the +10 branch
    // only runs for positive n, and n - r lies between n and 0 for negative n.
    const int r = n % 10;
    return r < 5 ? n - r : n - r + 10;
}

float GameEconomy::Grow(float base, float factor, int level) {
    if (level < 0) level = 0;
    // The power stays in single precision so prices land on the same figures on
    // every platform we ship; float(level) is exact for any level a line reaches.
    const float power = std::pow(factor, static_cast<float>(level));
    const float value = base * power;
    if (std::isnan(value)) return 0.0f;
    constexpr float kMax = std::numeric_limits<float>::max();
    if (value > kMax) return kMax;
    if (value < -kMax) return -kMax;
    return value;
}

int GameEconomy::ToWhole(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; anything at or above it does not fit.
    constexpr float kTwo31 = 2147483648.0f;
    if (value >= kTwo31) return std::numeric_limits<int>::max();
    if (value < -kTwo31) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int GameEconomy::GrowWhole(float base, float factor, int level) {
    return RoundCost(ToWhole(Grow(base, factor, level)));
}

}  // namespace game
