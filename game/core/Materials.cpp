/*
 * Holds one constant row per material and finds rows by trash kind, garbage kind, toy or store
 * window. A row stores pointers to members rather than values, so a caller applies a column to its
 * own GameController, GameData or StorePlayer object and reads or changes that object's field.
 * Lookups by trash or store return a pointer that may be null, while those by garbage or toy
 * return a reference and fall back to the first row. The table is never changed, so callers can
 * keep the rows they get.
 */
#include "game/core/Materials.h"

#include <array>

#include "engine/core/Assert.h"

#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/economy/StorePlayer.h"

namespace game {

namespace {

using GC = GameController;

// Rows must stay in TrashType order, which Materials() promises, and the first one is also the
// fallback of the reference lookups. Designated initializers must follow the order of the fields
// in Material. A column left out still compiles and becomes a null member pointer, which must not
// be applied to an object. A fifth row also needs the array size raised.
const std::array<Material, 4> kMaterials{{
    {.trash = TrashType::Metal,
     .garbage = GarbageType::Metal,
     .toy = ToyType::Robot,
     .toyName = "Robot Toy",
     .store = GameUI::StoreMetal,
     .storeUnlock = UnlockableNames::Store_Metal_Unlocked,
     .storeName = "Store_Metal",
     .pieceMinScale = 0.7f,
     .count = &GC::metal,
     .toyCount = &GC::toyRobot,
     .toyKey = "toyRobot",
     .lastCount = &GC::lastMetalCont,
     .lastToyCount = &GC::lastToyRobotCont,
     .label = &GC::textMetal,
     .toyLabel = &GC::textToyRobot,
     .box = &GC::uiMetalCont,
     .toyBox = &GC::uiToyRobotCont,
     .piles = &GC::garbageMetalTemplates,
     .itemPrice = &GameData::Cans_Pricing,
     .toyValue = &GameData::Toy_Robot_Value,
     .toyMachineRequired = &GameData::Toy_Machine_Required_Cans,
     .toyMachineDesc = GameUI::ToyRobotMachineDesc,
     .itemTemplate = &StorePlayer::itemMetalTemplate,
     .toyTemplate = &StorePlayer::itemToyRobotTemplate},
    {.trash = TrashType::Plastico,
     .garbage = GarbageType::Plastic,
     .toy = ToyType::Cat,
     .toyName = "LuckyCat Toy",
     .store = GameUI::StorePlastic,
     .storeUnlock = UnlockableNames::Store_Plastic_Unlocked,
     .storeName = "Store_Plastic",
     .pieceMinScale = 0.9f,
     .count = &GC::plastico,
     .toyCount = &GC::toyCat,
     .toyKey = "toyCat",
     .lastCount = &GC::lastPlasticoCont,
     .lastToyCount = &GC::lastToyCatCont,
     .label = &GC::textPlastico,
     .toyLabel = &GC::textToyCat,
     .box = &GC::uiPlasticoCont,
     .toyBox = &GC::uiToyCatCont,
     .piles = &GC::garbagePlasticTemplates,
     .itemPrice = &GameData::Bottles_Pricing,
     .toyValue = &GameData::Toy_Cat_Value,
     .toyMachineRequired = &GameData::Toy_Machine_Required_Bottles,
     .toyMachineDesc = GameUI::ToyLuckyCatMachineDesc,
     .itemTemplate = &StorePlayer::itemPlasticoTemplate,
     .toyTemplate = &StorePlayer::itemToyCatTemplate},
    {.trash = TrashType::Organico,
     .garbage = GarbageType::Organic,
     .toy = ToyType::Cactus,
     .toyName = "Cactus",
     .store = GameUI::StoreOrganic,
     .storeUnlock = UnlockableNames::Store_Organic_Unlocked,
     .storeName = "Store_Organic",
     .pieceMinScale = 0.9f,
     .count = &GC::organico,
     .toyCount = &GC::toyCactus,
     .toyKey = "toyCactus",
     .lastCount = &GC::lastOrganicoCont,
     .lastToyCount = &GC::lastToyCactusCont,
     .label = &GC::textOrganico,
     .toyLabel = &GC::textToyCactus,
     .box = &GC::uiOrganicoCont,
     .toyBox = &GC::uiToyCactusCont,
     .piles = &GC::garbageOrganicTemplates,
     .itemPrice = &GameData::Bananas_Pricing,
     .toyValue = &GameData::Toy_Cactus_Value,
     .toyMachineRequired = &GameData::Toy_Machine_Required_Bananas,
     .toyMachineDesc = GameUI::ToyCactusMachineDesc,
     .itemTemplate = &StorePlayer::itemOrganicoTemplate,
     .toyTemplate = &StorePlayer::itemToyCactusTemplate},
    {.trash = TrashType::Papel,
     .garbage = GarbageType::Paper,
     .toy = ToyType::Dragon,
     .toyName = "Dragon Toy",
     .store = GameUI::StorePaper,
     .storeUnlock = UnlockableNames::Store_Paper_Unlocked,
     .storeName = "Store_Paper",
     .pieceMinScale = 0.7f,
     .count = &GC::papel,
     .toyCount = &GC::toyDragon,
     .toyKey = "toyDragon",
     .lastCount = &GC::lastPapelCont,
     .lastToyCount = &GC::lastToyDragonCont,
     .label = &GC::textPapel,
     .toyLabel = &GC::textToyDragon,
     .box = &GC::uiPapelCont,
     .toyBox = &GC::uiToyDragonCont,
     .piles = &GC::garbagePaperTemplates,
     .itemPrice = &GameData::Boxes_Pricing,
     .toyValue = &GameData::Toy_Dragon_Value,
     .toyMachineRequired = &GameData::Toy_Machine_Required_Boxes,
     .toyMachineDesc = GameUI::ToyDragonMachineDesc,
     .itemTemplate = &StorePlayer::itemPapelTemplate,
     .toyTemplate = &StorePlayer::itemToyDragonTemplate},
}};

// Returns the first row whose column equals the key, so the values in a searched column must be
// unique. Key is deduced from both arguments, so a store value can't be searched for in the trash
// column: that fails to compile.
template <class Key>
const Material* Find(Key Material::*column, Key key) {
    for (const Material& m : kMaterials)
        if (m.*column == key) return &m;
    return nullptr;
}

}  // namespace

// The span views the table itself without copying it, and stays valid for the whole run.
std::span<const Material> Materials() { return kMaterials; }

// The argument's enum type picks the overload, and with it the null rule: this one returns a
// pointer that callers must check before use.
const Material* MaterialOf(TrashType trash) { return Find(&Material::trash, trash); }
// Only the store column is searched. A toy-machine panel such as ToyRobotMachineDesc is also a
// GameUI value in the table, yet it gives null here.
const Material* MaterialOfStore(GameUI store) { return Find(&Material::store, store); }
// Every garbage kind and toy has its row; a number cast into the enum from
// outside it is a mistake, and reads as the first material in a release build.
const Material& MaterialOf(GarbageType garbage) {
    const Material* m = Find(&Material::garbage, garbage);
    RB_ASSERT(m, "pass a GarbageType the enum names; each has a row in kMaterials");
    // A reference can't be null, so an unmatched value needs some row to return; the fallback is
    // the metal one.
    return m ? *m : kMaterials[0];
}
// Leads from a toy back to its material: ToyType::Dragon finds the Papel row, whose
// toyMachineRequired column points to Toy_Machine_Required_Boxes, 40 by default.
const Material& MaterialOf(ToyType toy) {
    const Material* m = Find(&Material::toy, toy);
    RB_ASSERT(m, "pass a ToyType the enum names; each has a row in kMaterials");
    return m ? *m : kMaterials[0];
}

}  // namespace game
