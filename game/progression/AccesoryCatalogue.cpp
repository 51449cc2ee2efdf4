/*
 * Holds the fixed table of accessory texts and maps each accessory to the costume slot and value
 * it sets. Entries and Find read the table, while PieceOf works from the enum value alone and also
 * covers the retakes.
 */
#include "game/progression/AccesoryCatalogue.h"

namespace game {

namespace {
using A = Accesories;
// Rows must stay in enum order, because Find uses the enum value as the row index. The array size
// is fixed by kOffered, so a new row needs that constant raised too.
constexpr std::array<AccesoryEntry, AccesoryCatalogue::kOffered> kEntries{{
    {A::OrangeHat, "Orange Hat", "Clean with style"},
    {A::GreenBackpack, "Green Backpack", "Swap your bag!"},
    {A::TurtleBackpack, "Turtle Backpack", "Cool way to keep the garbage!"},
    {A::PinkTrashBag, "Pink Bag", "Your classic and reliable bag"},
    {A::HatBeer, "Beer Helmet", "Drink while you clean!"},
    {A::HatBomber, "Firefighter Helmet", "A true hero helmet"},
    {A::HatBunny, "Bunny Helmet", "Soooo cute"},
    {A::HatCowboy, "Cowboy Hat", "Yeeeehaaawww!"},
    {A::HatDino, "Dino Hat", "This Dino wants garbage"},
    {A::HatIrish, "Lucky Irish", "You will start to feel more lucky"},
    {A::HatKid, "Crazy Hat", "Crazy and funny"},
    {A::HatMariachi, "Mariachi Hat", "¡Hola, Pepe! ¿Qué tal?"},
    {A::HatSanta, "Santa Hat", "Ho ho ho"},
    {A::HatWeWantYou, "Uncle Sam", "We want you to clean this mess"},
    {A::HatWizard, "Wizard", "The magic of a clean world"},
    {A::VestYellow, "Yellow Vest", "Please stop walking naked <sprite=9>"},
    {A::Glass3D, "3D Glasses", "Future is here"},
    {A::GlassBitcoin, "Bitcoin Glasses", "For crypto lovers"},
    {A::GlassDealWithIt, "Deal With It", "Nobody can deal with us"},
    {A::GlassFunnyNose, "Funny Nose", "Let's work more seriously"},
    {A::GlassPaperToilet, "Paper Toilet", "The perfect glasses"},
    {A::GlassRadioactive, "Radioactive Glasses", "Clean safely"},
    {A::GlassSpiral, "Spiral", "Hypnotic glasses"},
    {A::Skate, "Skate", "Move faster for 40 seconds!"},
    {A::Scooter, "Scooter", "Move faster for 40 seconds!"},
}};
}  // namespace

const std::array<AccesoryEntry, AccesoryCatalogue::kOffered>& AccesoryCatalogue::Entries() { return kEntries; }

const AccesoryEntry* AccesoryCatalogue::Find(Accesories accesory) {
    const int i = static_cast<int>(accesory);
    // Rejects values past the last row, the retakes among them, before they can index the table.
    if (i < 0 || i >= kOffered) return nullptr;
    return &kEntries[static_cast<size_t>(i)];
}

// The switch handles the pieces whose numbers follow no run; hats and glasses are computed from
// their place in the enum.
CostumePiece AccesoryCatalogue::PieceOf(Accesories a) {
    const int v = static_cast<int>(a);
    switch (a) {
        case A::OrangeHat: return {CostumeSlot::Hat, 1};
        case A::GreenBackpack: return {CostumeSlot::Bag, 1};
        case A::TurtleBackpack: return {CostumeSlot::Bag, 2};
        case A::PinkTrashBag: return {CostumeSlot::Bag, 0};
        case A::VestYellow: return {CostumeSlot::Cloth, 1};
        case A::Skate:
        case A::SkateRetake: return {CostumeSlot::Vehicle, 1};
        case A::Scooter:
        case A::ScooterRetake: return {CostumeSlot::Vehicle, 2};
        default: break;
    }
    // Value 1 belongs to OrangeHat, so this run starts at 2: HatBeer gives 2, HatBomber 3 and
    // HatWizard 12. Inserting a hat in the middle shifts the values after it.
    if (a >= A::HatBeer && a <= A::HatWizard) return {CostumeSlot::Hat, 2 + v - static_cast<int>(A::HatBeer)};
    // Glasses start at 1, so Glass3D gives 1 and GlassSpiral 7.
    if (a >= A::Glass3D && a <= A::GlassSpiral) return {CostumeSlot::Glass, 1 + v - static_cast<int>(A::Glass3D)};
    return {CostumeSlot::Hat, 0};
}

}  // namespace game
