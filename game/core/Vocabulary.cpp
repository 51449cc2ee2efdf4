// Value names of the game vocabulary. Each name is produced from the enumerator
// itself, so the text cannot drift from the code.
#include "game/core/Vocabulary.h"

namespace game {

namespace {
// The shared fallback after each switch. No enumerator in the vocabulary has this name, so a
// caller can tell it from the name of a real value.
constexpr const char* kUnknown = "Unknown";
}  // namespace

// `#value` turns the argument into text as it is spelled, so RB_NAME(GameUI, NPCMessage) becomes
// `case GameUI::NPCMessage: return "NPCMessage";`. A misspelled enumerator fails to compile
// instead of giving wrong text, but renaming one also changes the string that callers receive.
#define RB_NAME(Enum, value) \
    case Enum::value: return #value;

// The switch has no default label, which lets a compiler that warns about unhandled enumerators
// point at a missing row when the enum grows. Without that row the new value would quietly read as
// the fallback.
const char* ToString(UnlockableNames value) {
    switch (value) {
        RB_NAME(UnlockableNames, Bridge_Unlocked)
        RB_NAME(UnlockableNames, Store_Plastic_Unlocked)
        RB_NAME(UnlockableNames, Store_Organic_Unlocked)
        RB_NAME(UnlockableNames, Store_Metal_Unlocked)
        RB_NAME(UnlockableNames, Store_Paper_Unlocked)
        RB_NAME(UnlockableNames, Coin_Machine_Unlocked)
        RB_NAME(UnlockableNames, Burn_Machine_Unlocked)
        RB_NAME(UnlockableNames, Big_Trash_Can_Unlocked)
        RB_NAME(UnlockableNames, Big_Truck_Unlocked)
    }
    // Reached when no case matches, for example static_cast<UnlockableNames>(9), one past
    // Big_Truck_Unlocked. The enum's fixed int32_t base makes holding such a number well defined,
    // so the switch simply falls through to here.
    return kUnknown;
}

const char* ToString(UpdateType value) {
    switch (value) {
        RB_NAME(UpdateType, PlayerVacuum)
        RB_NAME(UpdateType, PlayerSpeed)
        RB_NAME(UpdateType, PlayerBackpack)
        RB_NAME(UpdateType, PlayerMachine)
    }
    return kUnknown;
}

// The overload is picked by the argument's enum type. A scoped enum does not convert from int, so
// a raw window id must be cast to GameUI first: 3 then gives "StoreMetal", while the same 3 cast
// to UpdateType gives "PlayerMachine".
const char* ToString(GameUI value) {
    switch (value) {
        RB_NAME(GameUI, PlayerUI)
        RB_NAME(GameUI, MachineCoins)
        RB_NAME(GameUI, MachineCoinsDesc)
        RB_NAME(GameUI, StoreMetal)
        RB_NAME(GameUI, StorePlastic)
        RB_NAME(GameUI, StoreOrganic)
        RB_NAME(GameUI, StorePaper)
        RB_NAME(GameUI, BurnMachine)
        RB_NAME(GameUI, BurnMachineDesc)
        RB_NAME(GameUI, ToyRobotMachineDesc)
        RB_NAME(GameUI, ToyCactusMachineDesc)
        RB_NAME(GameUI, ToyDragonMachineDesc)
        RB_NAME(GameUI, ToyLuckyCatMachineDesc)
        RB_NAME(GameUI, NPCMessage)
    }
    return kUnknown;
}

// Skate (23) and SkateRetake (25) set the same vehicle but keep separate names, so the text still
// tells a first ride from a repeated one. The scooter pair works the same way.
const char* ToString(Accesories value) {
    switch (value) {
        RB_NAME(Accesories, OrangeHat)
        RB_NAME(Accesories, GreenBackpack)
        RB_NAME(Accesories, TurtleBackpack)
        RB_NAME(Accesories, PinkTrashBag)
        RB_NAME(Accesories, HatBeer)
        RB_NAME(Accesories, HatBomber)
        RB_NAME(Accesories, HatBunny)
        RB_NAME(Accesories, HatCowboy)
        RB_NAME(Accesories, HatDino)
        RB_NAME(Accesories, HatIrish)
        RB_NAME(Accesories, HatKid)
        RB_NAME(Accesories, HatMariachi)
        RB_NAME(Accesories, HatSanta)
        RB_NAME(Accesories, HatWeWantYou)
        RB_NAME(Accesories, HatWizard)
        RB_NAME(Accesories, VestYellow)
        RB_NAME(Accesories, Glass3D)
        RB_NAME(Accesories, GlassBitcoin)
        RB_NAME(Accesories, GlassDealWithIt)
        RB_NAME(Accesories, GlassFunnyNose)
        RB_NAME(Accesories, GlassPaperToilet)
        RB_NAME(Accesories, GlassRadioactive)
        RB_NAME(Accesories, GlassSpiral)
        RB_NAME(Accesories, Skate)
        RB_NAME(Accesories, Scooter)
        RB_NAME(Accesories, SkateRetake)
        RB_NAME(Accesories, ScooterRetake)
    }
    return kUnknown;
}

// These names are not unique across enums: GarbageType::Metal is 0 and TrashType::Metal is 1, yet
// both give "Metal". The text alone cannot be turned back into a value without knowing its type.
const char* ToString(GarbageType value) {
    switch (value) {
        RB_NAME(GarbageType, Metal)
        RB_NAME(GarbageType, Plastic)
        RB_NAME(GarbageType, Organic)
        RB_NAME(GarbageType, Paper)
    }
    return kUnknown;
}

const char* ToString(ToyType value) {
    switch (value) {
        RB_NAME(ToyType, Robot)
        RB_NAME(ToyType, Cat)
        RB_NAME(ToyType, Cactus)
        RB_NAME(ToyType, Dragon)
    }
    return kUnknown;
}

// Zero is a named value here, so a zero-initialized event reads as "NotImportant" and not as the
// fallback, which starts at 17 and below 0.
const char* ToString(GameEvents value) {
    switch (value) {
        RB_NAME(GameEvents, NotImportant)
        RB_NAME(GameEvents, TutoGarbageCollect)
        RB_NAME(GameEvents, TutoCoinCollect)
        RB_NAME(GameEvents, TutoDisposeGarbage)
        RB_NAME(GameEvents, TutoFirstBridgeUnlocked)
        RB_NAME(GameEvents, TutoMetalStoreUnlocked)
        RB_NAME(GameEvents, TutoToyMachineFound)
        RB_NAME(GameEvents, TutoToyMachineFilled)
        RB_NAME(GameEvents, TutoToyMachineTaken)
        RB_NAME(GameEvents, TutoToyMachineSpawned)
        RB_NAME(GameEvents, TutoToyMachineTouched)
        RB_NAME(GameEvents, FireTutoPresentMetalStore)
        RB_NAME(GameEvents, CactusZoneFound)
        RB_NAME(GameEvents, LuckyCatZoneFound)
        RB_NAME(GameEvents, TutorialCompleted)
        RB_NAME(GameEvents, ChatZoneLeaved)
        RB_NAME(GameEvents, BagFull)
    }
    return kUnknown;
}

// Three materials are spelled differently from GarbageType, such as "Plastico" against "Plastic",
// so the two enums' texts cannot be compared to match a material.
const char* ToString(TrashType value) {
    switch (value) {
        RB_NAME(TrashType, Normal)
        RB_NAME(TrashType, Metal)
        RB_NAME(TrashType, Plastico)
        RB_NAME(TrashType, Organico)
        RB_NAME(TrashType, Papel)
    }
    return kUnknown;
}

const char* ToString(PopupType value) {
    switch (value) {
        RB_NAME(PopupType, AutoDestroy)
        RB_NAME(PopupType, EventDestroy)
    }
    return kUnknown;
}

const char* ToString(TriggerType value) {
    switch (value) {
        RB_NAME(TriggerType, OnEnterVolume)
        RB_NAME(TriggerType, OnStart)
    }
    return kUnknown;
}

// The lower-case enumerators come out unchanged, so 1 gives "in_order". Code that compares the
// text must use this exact case.
const char* ToString(SoundClipPlayOrder value) {
    switch (value) {
        RB_NAME(SoundClipPlayOrder, random)
        RB_NAME(SoundClipPlayOrder, in_order)
        RB_NAME(SoundClipPlayOrder, reverse)
    }
    return kUnknown;
}

#undef RB_NAME

}  // namespace game
