// Balance figures at the default tuning: every price and capacity the player
// sees at levels 0 to 12, the rounding rule at its edges, and levels no save
// should hold but a damaged one might.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "game/core/GameData.h"
#include "game/core/GameEconomy.h"

using namespace game;

namespace {

// One row of the level table: a name for failure messages, the getter to call, and the results it
// must give. The lambdas stored in `at` need no capture, because they read the namespace-level
// records below.
struct Series {
    const char* quantity;
    std::function<int(int)> at;
    // The position in the array is the level. A shorter list would still compile and be filled up
    // with zeros, so a forgotten figure shows up as a mismatch at the last levels.
    std::array<int, 13> expected;  // levels 0..12
};

// Both records keep their default values and are const, so no test can tune them for the tests
// that run after it. A test that needs other values makes its own local record.
const GameData kData;
const GameEconomy kEconomy;

}  // namespace

// Prices and capacities compound with the level, then are cut to a whole number and rounded. The
// run upgrade at level 3 is 60 × 1.35³ = 147.6, cut to 147 and rounded to 150; at level 10 it is
// about 1206, which gives 1200. The ad-break prize is linear instead: 10 × (level + 1).
TEST(Tuning, DefaultSeriesAtLevelsZeroToTwelve) {
    const Series series[] = {
        {"run upgrade price",
         [](int l) { return kEconomy.GetPriceUpgradeRun(l); },
         {60, 80, 110, 150, 200, 270, 360, 490, 660, 890, 1200, 1600, 2100}},
        {"bag upgrade price",
         [](int l) { return kEconomy.GetPriceUpgradeBag(l); },
         {60, 80, 110, 150, 200, 270, 360, 490, 660, 890, 1200, 1600, 2100}},
        {"vacuum upgrade price",
         [](int l) { return kEconomy.GetPriceUpgradeVacuum(l); },
         {60, 80, 110, 150, 200, 270, 360, 490, 660, 890, 1200, 1600, 2100}},
        {"coin-machine upgrade price",
         [](int l) { return kEconomy.GetPriceUpgradeCoinMachine(l); },
         {100, 140, 180, 250, 330, 450, 610, 820, 1100, 1400, 2000, 2700, 3600}},
        {"bridge price",
         [](int n) { return kEconomy.GetPriceBridge(n); },
         {30, 40, 50, 60, 70, 90, 110, 130, 160, 200, 250, 310, 380}},
        {"unlockable price",
         [](int n) { return kEconomy.GetPriceUnlockables(n); },
         {50, 80, 110, 170, 250, 380, 570, 850, 1200, 1900, 2800, 4300, 6400}},
        {"backpack capacity",
         [](int l) { return kData.GetBagLimit(l); },
         {80, 100, 130, 160, 200, 240, 310, 380, 480, 600, 750, 930, 1100}},
        {"coin-machine capacity",
         [](int l) { return kData.GetCoinMachineGarbageLimit(l); },
         {150, 170, 200, 230, 260, 300, 350, 400, 460, 530, 610, 700, 800}},
        {"burn-machine capacity",
         [](int l) { return kData.GetBurnMachineGarbageLimit(l); },
         {300, 330, 360, 400, 440, 480, 530, 580, 640, 710, 780, 860, 940}},
        {"ad-break prize",
         [](int l) { return kData.GetISPrizeCoins(l); },
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}},
    };
    for (const Series& s : series) {
        for (int level = 0; level <= 12; ++level) {
            EXPECT_EQ(s.at(level), s.expected[level]) << s.quantity << " at level " << level;
        }
    }
}

// The step depends on the size. Below 1000 a value goes to the nearest ten, with fives going up
// (85 gives 90). From 1000 the hundreds are kept and the rest is dropped (1489 gives 1400), and
// from 10000 only whole thousands are kept. Negative values just lose their last digit, towards
// zero.
TEST(Tuning, RoundingRuleEdges) {
    struct Case {
        int in, out;
    };
    const Case cases[] = {
        {0, 0},
        {4, 0},
        {5, 10},
        {81, 80},
        {85, 90},
        {109, 110},
        {994, 990},
        {995, 1000},
        {999, 1000},
        {1000, 1000},
        {1099, 1000},
        {1489, 1400},
        {9999, 9900},
        {10000, 10000},
        {10999, 10000},
        {-4, 0},
        {-5, 0},
        {-9, 0},
        {-19, -10},
        {-1234, -1230},
        {INT_MAX, 2147483000},
        {INT_MIN, -2147483640},
    };
    for (const Case& c : cases) {
        // The economy and the data record each have their own rounding function. Running both over
        // the same cases keeps them from drifting apart.
        EXPECT_EQ(GameEconomy::RoundCost(c.in), c.out) << c.in;
        EXPECT_EQ(GameData::RoundValue(c.in), c.out) << c.in;
    }
}

// The product is truncated before it is rounded: 60 × 1.35 is a hair above 81
// in floats and must give 80, and the coin machine's 1488.9 must give 1400.
TEST(Tuning, TruncatesBeforeRounding) {
    EXPECT_EQ(GameEconomy::ToWhole(GameEconomy::Grow(60.0f, 1.35f, 1)), 81);
    EXPECT_EQ(GameEconomy::ToWhole(GameEconomy::Grow(100.0f, 1.35f, 9)), 1489);
    // The cut goes towards zero; rounding down would give -3.
    EXPECT_EQ(GameEconomy::ToWhole(-2.9f), -2);
}

// Speeds, radii and durations stay floats and skip the rounding of prices. Run speed gains 5 % a
// level, vacuum radius 8 % and vacuum power 25 %, each compounding on the level before.
TEST(Tuning, FloatQuantities) {
    EXPECT_FLOAT_EQ(kData.GetRunSpeed(0), 4.5f);
    EXPECT_FLOAT_EQ(kData.GetRunSpeed(2), 4.5f * 1.05f * 1.05f);
    EXPECT_FLOAT_EQ(kData.GetVacuumRadius(0), 1.5f);
    EXPECT_FLOAT_EQ(kData.GetVacuumRadius(1), 1.5f * 1.08f);
    EXPECT_FLOAT_EQ(kData.GetVacuumPower(5), 1.25f * 1.25f * 1.25f * 1.25f * 1.25f);
    EXPECT_FLOAT_EQ(kData.GetCoinMachineConveyorDuration(1), 1.05f);

    // This duration falls faster at each level, as 28 − 14 × 1.05^level: level 1 gives 28 − 14.7 =
    // 13.3. At level 14 almost nothing is left, and from level 15 the result is negative, so the
    // getter does not stop at zero.
    EXPECT_FLOAT_EQ(kData.GetBurnMachineConveyorDuration(0), 14.0f);
    EXPECT_NEAR(kData.GetBurnMachineConveyorDuration(1), 13.3f, 1e-5f);
    EXPECT_NEAR(kData.GetBurnMachineConveyorDuration(14), 0.281f, 1e-3f);
    EXPECT_LT(kData.GetBurnMachineConveyorDuration(15), 0.0f);
}

// Each plain read must return its own field, not a neighbour's.
TEST(Tuning, PlainReadsMatchTheirFields) {
    EXPECT_FLOAT_EQ(kData.GetGarbageDisposalSpeed(), 0.03f);
    EXPECT_FLOAT_EQ(kData.GetWorkersSpeed(), 6.0f);
    // The expected numbers all differ from one another, so a getter that reads another row's field
    // cannot pass by chance.
    const struct {
        const char* what;
        int got, expected;
    } reads[] = {
        {"disposal multiplier", kData.GetGarbageDisposalMultiplier(), 1},
        {"cans", kData.GetCoinsPerCans(), 2},
        {"bananas", kData.GetCoinsPerBananas(), 3},
        {"bottles", kData.GetCoinsPerBottles(), 4},
        {"boxes", kData.GetCoinsPerBoxes(), 5},
        {"robot", kData.GetCoinsPerRobot(), 50},
        {"dragon", kData.GetCoinsPerDragon(), 400},
        {"cat", kData.GetCoinsPerCat(), 250},
        {"cactus", kData.GetCoinsPerCactus(), 150},
        {"required cans", kData.GetToyMachineRequiredCans(), 10},
        {"required bananas", kData.GetToyMachineRequiredBananas(), 20},
        {"required bottles", kData.GetToyMachineRequiredBottles(), 30},
        {"required boxes", kData.GetToyMachineRequiredBoxes(), 40},
    };
    for (const auto& r : reads) EXPECT_EQ(r.got, r.expected) << r.what;
}

// Another copy with other values must use its own fields: components make their
// own records, and developer tools may tune one.
TEST(Tuning, OperationsReadTheirOwnRecord) {
    GameEconomy economy;
    economy.Base_Price_Upgrade_Bag = 1000.0f;
    economy.Inflation_Upgrades = 2.0f;
    // 1000 × 2³ = 8000, which the rounding leaves as it is.
    EXPECT_EQ(economy.GetPriceUpgradeBag(3), 8000);
    // The run price keeps its own base of 60 but shares the changed inflation: 60 × 2³ = 480.
    EXPECT_EQ(economy.GetPriceUpgradeRun(3), 480);

    GameData data;
    data.Base_IS_Prize_Coins = 25;
    // 25 × (3 + 1) = 100.
    EXPECT_EQ(data.GetISPrizeCoins(3), 100);
}

// Without the clamp a negative exponent would shrink the price: level -1 would give 60 / 1.35 =
// 44.4, so 40 instead of 60.
TEST(Tuning, LevelsBelowZeroCountAsZero) {
    for (int level : {-1, -12, INT_MIN}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(kEconomy.GetPriceUpgradeRun(level), 60);
        EXPECT_EQ(kEconomy.GetPriceBridge(level), 30);
        EXPECT_EQ(kData.GetBagLimit(level), 80);
        EXPECT_EQ(kData.GetISPrizeCoins(level), 10);
        EXPECT_FLOAT_EQ(kData.GetRunSpeed(level), 4.5f);
        EXPECT_FLOAT_EQ(kData.GetBurnMachineConveyorDuration(level), 14.0f);
    }
}

// A huge level must neither wrap a price negative (which would make it free or
// pay the player) nor hand a non-finite speed or radius to the physics.
TEST(Tuning, HugeLevelsSaturate) {
    // At 200 the price is still a finite float but far beyond int; at 100000 the float itself
    // would overflow. INT_MAX also catches code that adds one to the level before clamping.
    for (int level : {200, 100000, INT_MAX}) {
        SCOPED_TRACE(level);
        // The whole number stops at INT_MAX, 2147483647, and rounding then drops it to full
        // thousands.
        EXPECT_EQ(kEconomy.GetPriceUpgradeCoinMachine(level), 2147483000);
        EXPECT_EQ(kEconomy.GetPriceUnlockables(level), 2147483000);
        EXPECT_EQ(kData.GetBagLimit(level), 2147483000);
        EXPECT_TRUE(std::isfinite(kData.GetRunSpeed(level)));
        EXPECT_TRUE(std::isfinite(kData.GetVacuumRadius(level)));
        EXPECT_TRUE(std::isfinite(kData.GetBurnMachineConveyorDuration(level)));
    }
    EXPECT_EQ(kData.GetISPrizeCoins(INT_MAX), 2147483000);
    // 10 × 300000001 is just over three billion, which a 32-bit product would wrap to a negative
    // prize.
    EXPECT_EQ(kData.GetISPrizeCoins(300000000), 2147483000);

    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(GameEconomy::ToWhole(inf), INT_MAX);
    // This is 2³¹, the first float past INT_MAX, which a float cannot hold exactly. Converting it
    // to int is undefined in C++, so the limit has to be tested before the cast.
    EXPECT_EQ(GameEconomy::ToWhole(2147483648.0f), INT_MAX);
    EXPECT_EQ(GameEconomy::ToWhole(-inf), INT_MIN);
    EXPECT_EQ(GameEconomy::ToWhole(std::nanf("")), 0);
    // Growth stops at the largest finite float instead of becoming infinity, which is what keeps
    // the speeds and radii above finite.
    EXPECT_EQ(GameEconomy::Grow(FLT_MAX, 2.0f, 1), FLT_MAX);
}
