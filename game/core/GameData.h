// The game's balance: sale prices, toy values, toy-machine needs, and the base
// value and growth factor of every upgradable quantity. Each component that
// needs a value keeps its own copy made with these defaults; nothing edits them in play.
#pragma once

namespace game {

class GameData {
public:
    float Garbage_Disposal_Speed = 0.03f;  // seconds per step when a machine takes trash
    int Garbage_Disposal_Multiplier = 1;   // pieces taken per step
    float Workers_Speed = 6.0f;
    int Cans_Pricing = 2;  // coins per unit at the material's store
    int Bananas_Pricing = 3;
    int Bottles_Pricing = 4;
    int Boxes_Pricing = 5;
    int Toy_Robot_Value = 50;
    int Toy_Dragon_Value = 400;
    int Toy_Cat_Value = 250;
    int Toy_Cactus_Value = 150;
    int Toy_Machine_Required_Cans = 10;  // material one toy-machine loader needs per toy
    int Toy_Machine_Required_Bananas = 20;
    int Toy_Machine_Required_Bottles = 30;
    int Toy_Machine_Required_Boxes = 40;
    float Base_Value_Run_Speed = 4.5f;  // all Base_Value_* are the level-0 values
    float Base_Value_Bag_Limit = 80.0f;
    float Base_Value_Vacuum_Radius = 1.5f;
    float Base_Value_Vacuum_Power = 1.0f;
    float Base_Value_Coin_Machine_Garbage_Limit = 150.0f;
    float Base_Value_Coin_Machine_Conveyor_Duration = 1.0f;
    float Base_Value_Burn_Machine_Garbage_Limit = 300.0f;
    float Base_Value_Burn_Machine_Conveyor_Duration = 14.0f;  // seconds
    float Inflation_Value_Run_Speed = 1.05f;                  // all Inflation_Value_* are per-level factors
    float Inflation_Value_Bag_Limit = 1.25f;
    float Inflation_Value_Vacuum_Radius = 1.08f;
    float Inflation_Value_Vacuum_Power = 1.25f;
    float Inflation_Value_Coin_Machine_Max_Trash = 1.15f;
    float Inflation_Value_Coin_Machine_Conveyor_Duration = 1.05f;
    float Inflation_Value_Burn_Machine_Max_Trash = 1.1f;
    float Inflation_Value_Burn_Machine_Conveyor_Duration = 1.05f;
    int Base_IS_Prize_Coins = 10;  // ad-break prize at level 0

    float GetGarbageDisposalSpeed() const { return Garbage_Disposal_Speed; }
    int GetGarbageDisposalMultiplier() const { return Garbage_Disposal_Multiplier; }
    float GetWorkersSpeed() const { return Workers_Speed; }
    int GetCoinsPerCans() const { return Cans_Pricing; }
    int GetCoinsPerBananas() const { return Bananas_Pricing; }
    int GetCoinsPerBottles() const { return Bottles_Pricing; }
    int GetCoinsPerBoxes() const { return Boxes_Pricing; }
    int GetCoinsPerRobot() const { return Toy_Robot_Value; }
    int GetCoinsPerDragon() const { return Toy_Dragon_Value; }
    int GetCoinsPerCat() const { return Toy_Cat_Value; }
    int GetCoinsPerCactus() const { return Toy_Cactus_Value; }
    int GetToyMachineRequiredCans() const { return Toy_Machine_Required_Cans; }
    int GetToyMachineRequiredBananas() const { return Toy_Machine_Required_Bananas; }
    int GetToyMachineRequiredBottles() const { return Toy_Machine_Required_Bottles; }
    int GetToyMachineRequiredBoxes() const { return Toy_Machine_Required_Boxes; }

    // Levelled quantities. A level below 0 counts as 0; see GameEconomy::Grow.
    float GetRunSpeed(int level) const;
    int GetBagLimit(int level) const;
    float GetVacuumRadius(int level) const;
    float GetVacuumPower(int level) const;
    int GetCoinMachineGarbageLimit(int level) const;
    float GetCoinMachineConveyorDuration(int level) const;
    int GetBurnMachineGarbageLimit(int level) const;
    // Shrinks from the base as the level grows (13.3 s at level 1) and goes
    // below zero from level 15; the burn machine stays at level 0 in play.
    float GetBurnMachineConveyorDuration(int level) const;
    // Base + level × base, no growth factor.
    int GetISPrizeCoins(int level) const;

    // Same rule as GameEconomy::RoundCost.
    static int RoundValue(int n);
};

}  // namespace game
