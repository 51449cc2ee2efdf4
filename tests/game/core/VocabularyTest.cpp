// The vocabulary's integer values travel through scene settings and the event
// hub, and its names become analytics text, so both are pinned here as tables.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "game/core/Vocabulary.h"

using namespace game;

namespace {

// One expected line of an enum's table. The number is written out beside the enumerator instead of
// being computed from it, so reordering the enum cannot quietly change both sides of the
// comparison.
template <typename E>
struct Row {
    E value;
    int32_t number;
    const char* name;
};

// Also checks the table is complete: the values run 0..N-1 without gaps, so a
// missing or doubled row shows up as a wrong number.
template <typename E>
void ExpectTable(std::initializer_list<Row<E>> rows) {
    // Checked while compiling. With int32_t fixed as the underlying type, the casts of
    // out-of-range numbers further down are well defined.
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    // Counts the rows, so after the loop it equals N, the first number without a row. If an enum
    // and its ToString gain a value at the end but the table does not, the cast of this number
    // yields a real name and the check for "Unknown" fails.
    int32_t expected = 0;
    for (const Row<E>& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int32_t>(row.value), row.number);
        // The comparison uses the count before the increment, so the first row must be 0. A table
        // numbered 0, 1, 3 fails at its third row, where 2 is expected.
        EXPECT_EQ(row.number, expected++);
        // Compares the characters, not the pointers, and is case-sensitive. The overload of
        // ToString is picked by the enum type E.
        EXPECT_STREQ(ToString(row.value), row.name);
    }
    // One past the last value, and a negative one, are not names.
    EXPECT_STREQ(ToString(static_cast<E>(expected)), "Unknown");
    // A lookup that only tests for "below N" would let negative numbers through and read in front
    // of its names; the two int32_t extremes cover the far ends.
    EXPECT_STREQ(ToString(static_cast<E>(-1)), "Unknown");
    EXPECT_STREQ(ToString(static_cast<E>(INT32_MIN)), "Unknown");
    EXPECT_STREQ(ToString(static_cast<E>(INT32_MAX)), "Unknown");
}

}  // namespace

TEST(Vocabulary, UnlockableNamesValuesAndNames) {
    // The enum type must be spelled out in each call, because the compiler cannot deduce E from
    // nested braces.
    ExpectTable<UnlockableNames>({
        {UnlockableNames::Bridge_Unlocked, 0, "Bridge_Unlocked"},
        {UnlockableNames::Store_Plastic_Unlocked, 1, "Store_Plastic_Unlocked"},
        {UnlockableNames::Store_Organic_Unlocked, 2, "Store_Organic_Unlocked"},
        {UnlockableNames::Store_Metal_Unlocked, 3, "Store_Metal_Unlocked"},
        {UnlockableNames::Store_Paper_Unlocked, 4, "Store_Paper_Unlocked"},
        {UnlockableNames::Coin_Machine_Unlocked, 5, "Coin_Machine_Unlocked"},
        {UnlockableNames::Burn_Machine_Unlocked, 6, "Burn_Machine_Unlocked"},
        {UnlockableNames::Big_Trash_Can_Unlocked, 7, "Big_Trash_Can_Unlocked"},
        {UnlockableNames::Big_Truck_Unlocked, 8, "Big_Truck_Unlocked"},
    });
}

// A new enumerator belongs at the end, here as 4. Put in the middle, it would shift the numbers
// after it and change the meaning of values already stored in scene settings.
TEST(Vocabulary, UpdateTypeValuesAndNames) {
    ExpectTable<UpdateType>({
        {UpdateType::PlayerVacuum, 0, "PlayerVacuum"},
        {UpdateType::PlayerSpeed, 1, "PlayerSpeed"},
        {UpdateType::PlayerBackpack, 2, "PlayerBackpack"},
        {UpdateType::PlayerMachine, 3, "PlayerMachine"},
    });
}

// The four store entries, 3 to 6, follow the order of GarbageType, while the store entries of
// UnlockableNames start with plastic. The toy descriptions, 9 to 12, do not follow ToyType either:
// there the cat comes second, here it comes last. Convert between these enums by name, not by
// adding an offset.
TEST(Vocabulary, GameUIValuesAndNames) {
    ExpectTable<GameUI>({
        {GameUI::PlayerUI, 0, "PlayerUI"},
        {GameUI::MachineCoins, 1, "MachineCoins"},
        {GameUI::MachineCoinsDesc, 2, "MachineCoinsDesc"},
        {GameUI::StoreMetal, 3, "StoreMetal"},
        {GameUI::StorePlastic, 4, "StorePlastic"},
        {GameUI::StoreOrganic, 5, "StoreOrganic"},
        {GameUI::StorePaper, 6, "StorePaper"},
        {GameUI::BurnMachine, 7, "BurnMachine"},
        {GameUI::BurnMachineDesc, 8, "BurnMachineDesc"},
        {GameUI::ToyRobotMachineDesc, 9, "ToyRobotMachineDesc"},
        {GameUI::ToyCactusMachineDesc, 10, "ToyCactusMachineDesc"},
        {GameUI::ToyDragonMachineDesc, 11, "ToyDragonMachineDesc"},
        {GameUI::ToyLuckyCatMachineDesc, 12, "ToyLuckyCatMachineDesc"},
        {GameUI::NPCMessage, 13, "NPCMessage"},
    });
}

// The numbers do not group cleanly by kind: OrangeHat is 0, but the other hats run from 4 to 14
// with backpacks and a trash bag in between. A range check for hats would therefore miss the first
// one.
TEST(Vocabulary, AccesoriesValuesAndNames) {
    ExpectTable<Accesories>({
        {Accesories::OrangeHat, 0, "OrangeHat"},
        {Accesories::GreenBackpack, 1, "GreenBackpack"},
        {Accesories::TurtleBackpack, 2, "TurtleBackpack"},
        {Accesories::PinkTrashBag, 3, "PinkTrashBag"},
        {Accesories::HatBeer, 4, "HatBeer"},
        {Accesories::HatBomber, 5, "HatBomber"},
        {Accesories::HatBunny, 6, "HatBunny"},
        {Accesories::HatCowboy, 7, "HatCowboy"},
        {Accesories::HatDino, 8, "HatDino"},
        {Accesories::HatIrish, 9, "HatIrish"},
        {Accesories::HatKid, 10, "HatKid"},
        {Accesories::HatMariachi, 11, "HatMariachi"},
        {Accesories::HatSanta, 12, "HatSanta"},
        {Accesories::HatWeWantYou, 13, "HatWeWantYou"},
        {Accesories::HatWizard, 14, "HatWizard"},
        {Accesories::VestYellow, 15, "VestYellow"},
        {Accesories::Glass3D, 16, "Glass3D"},
        {Accesories::GlassBitcoin, 17, "GlassBitcoin"},
        {Accesories::GlassDealWithIt, 18, "GlassDealWithIt"},
        {Accesories::GlassFunnyNose, 19, "GlassFunnyNose"},
        {Accesories::GlassPaperToilet, 20, "GlassPaperToilet"},
        {Accesories::GlassRadioactive, 21, "GlassRadioactive"},
        {Accesories::GlassSpiral, 22, "GlassSpiral"},
        {Accesories::Skate, 23, "Skate"},
        {Accesories::Scooter, 24, "Scooter"},
        {Accesories::SkateRetake, 25, "SkateRetake"},
        {Accesories::ScooterRetake, 26, "ScooterRetake"},
    });
}

// These numbers are one lower than those of the matching kinds in TrashType, so a plain cast
// between the two turns Metal, 0 here, into Normal.
TEST(Vocabulary, GarbageTypeValuesAndNames) {
    ExpectTable<GarbageType>({
        {GarbageType::Metal, 0, "Metal"},
        {GarbageType::Plastic, 1, "Plastic"},
        {GarbageType::Organic, 2, "Organic"},
        {GarbageType::Paper, 3, "Paper"},
    });
}

// Cat comes before Cactus and Dragon here, so the number cannot serve as an index into a list kept
// in another order.
TEST(Vocabulary, ToyTypeValuesAndNames) {
    ExpectTable<ToyType>({
        {ToyType::Robot, 0, "Robot"},
        {ToyType::Cat, 1, "Cat"},
        {ToyType::Cactus, 2, "Cactus"},
        {ToyType::Dragon, 3, "Dragon"},
    });
}

// Zero is NotImportant, so an event value that was only zero-initialised reads as that and not as
// a tutorial step. The order is not a timeline that can be compared with "less than":
// FireTutoPresentMetalStore has 11, after the toy-machine steps. Spellings such as ChatZoneLeaved
// are part of the pinned text, and correcting one changes what analytics receives.
TEST(Vocabulary, GameEventsValuesAndNames) {
    ExpectTable<GameEvents>({
        {GameEvents::NotImportant, 0, "NotImportant"},
        {GameEvents::TutoGarbageCollect, 1, "TutoGarbageCollect"},
        {GameEvents::TutoCoinCollect, 2, "TutoCoinCollect"},
        {GameEvents::TutoDisposeGarbage, 3, "TutoDisposeGarbage"},
        {GameEvents::TutoFirstBridgeUnlocked, 4, "TutoFirstBridgeUnlocked"},
        {GameEvents::TutoMetalStoreUnlocked, 5, "TutoMetalStoreUnlocked"},
        {GameEvents::TutoToyMachineFound, 6, "TutoToyMachineFound"},
        {GameEvents::TutoToyMachineFilled, 7, "TutoToyMachineFilled"},
        {GameEvents::TutoToyMachineTaken, 8, "TutoToyMachineTaken"},
        {GameEvents::TutoToyMachineSpawned, 9, "TutoToyMachineSpawned"},
        {GameEvents::TutoToyMachineTouched, 10, "TutoToyMachineTouched"},
        {GameEvents::FireTutoPresentMetalStore, 11, "FireTutoPresentMetalStore"},
        {GameEvents::CactusZoneFound, 12, "CactusZoneFound"},
        {GameEvents::LuckyCatZoneFound, 13, "LuckyCatZoneFound"},
        {GameEvents::TutorialCompleted, 14, "TutorialCompleted"},
        {GameEvents::ChatZoneLeaved, 15, "ChatZoneLeaved"},
        {GameEvents::BagFull, 16, "BagFull"},
    });
}

// Normal takes 0 and pushes the materials up by one compared with GarbageType. The names Plastico,
// Organico and Papel also differ from the ones there, so neither the number nor the text can be
// exchanged between the two enums.
TEST(Vocabulary, TrashTypeValuesAndNames) {
    ExpectTable<TrashType>({
        {TrashType::Normal, 0, "Normal"},
        {TrashType::Metal, 1, "Metal"},
        {TrashType::Plastico, 2, "Plastico"},
        {TrashType::Organico, 3, "Organico"},
        {TrashType::Papel, 4, "Papel"},
    });
}

// With two rows the count ends at 2, so 2 is the first number that must read "Unknown".
TEST(Vocabulary, PopupTypeValuesAndNames) {
    ExpectTable<PopupType>({
        {PopupType::AutoDestroy, 0, "AutoDestroy"},
        {PopupType::EventDestroy, 1, "EventDestroy"},
    });
}

TEST(Vocabulary, TriggerTypeValuesAndNames) {
    ExpectTable<TriggerType>({
        {TriggerType::OnEnterVolume, 0, "OnEnterVolume"},
        {TriggerType::OnStart, 1, "OnStart"},
    });
}

// These enumerators are lower case, unlike those of the other tables, and the text must match them
// exactly: "Random" would fail.
TEST(Vocabulary, SoundClipPlayOrderValuesAndNames) {
    ExpectTable<SoundClipPlayOrder>({
        {SoundClipPlayOrder::random, 0, "random"},
        {SoundClipPlayOrder::in_order, 1, "in_order"},
        {SoundClipPlayOrder::reverse, 2, "reverse"},
    });
}
