// Prices of upgrades, bridges and unlockables, and the growth rule every
// levelled quantity of the game follows: base × factor^level in single
// precision, truncated to a whole number and rounded to a tidy figure.
#pragma once

namespace game {

class GameEconomy {
public:
    float Base_Price_Upgrade_Run = 60.0f;
    float Base_Price_Upgrade_Bag = 60.0f;
    float Base_Price_Upgrade_Vacuum = 60.0f;
    float Base_Price_Upgrade_Coin_Machine = 100.0f;
    float Base_Price_Bridge = 30.0f;
    float Base_Price_Unlockables = 50.0f;
    float Inflation_Upgrades = 1.35f;  // shared by all four upgrade lines
    float Inflation_Bridges = 1.235f;
    float Inflation_Price_Unlockables = 1.5f;

    // The price of leaving `level`: level 0's price buys level 1.
    int GetPriceUpgradeRun(int level) const;
    int GetPriceUpgradeBag(int level) const;
    int GetPriceUpgradeVacuum(int level) const;
    int GetPriceUpgradeCoinMachine(int level) const;
    // `number` is the item number of the bridge or unlockable in the scene.
    int GetPriceBridge(int number) const;
    int GetPriceUnlockables(int number) const;

    // Below 1000 to the nearest ten (halves up, negatives toward zero),
    // 1000..9999 down to hundreds, from 10000 down to thousands.
    static int RoundCost(int n);

    // base × factor^level on floats. A level below 0 counts as 0 (levels only
    // grow from 0; a damaged save must not hand out cheaper prices). Results too
    // big for a float saturate to ±FLT_MAX and NaN gives 0, so callers never see
    // a non-finite value.
    static float Grow(float base, float factor, int level);
    // Truncation toward zero that saturates at the int limits (NaN gives 0)
    // instead of wrapping a huge price round to a negative one.
    static int ToWhole(float value);
    // RoundCost(ToWhole(Grow(...))): prices and capacities.
    static int GrowWhole(float base, float factor, int level);
};

}  // namespace game
