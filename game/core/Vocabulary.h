// The words the game's components speak to each other: which upgrade, window,
// accessory, trash, toy or game event is meant. The integer values travel through
// the event hub and scene settings, and the names become analytics text, so neither may change.
#pragma once

#include <cstdint>

namespace game {

// Owned by GameController (each aliased there), except the last four, which
// belong to TrashController, UIPopupMessage, TriggerGameEvent and SFXSO.

// What an unlockable piece of the town is. Bridges are priced by the bridge
// series, everything else by the unlockables series.
enum class UnlockableNames : int32_t {
    Bridge_Unlocked = 0,
    Store_Plastic_Unlocked = 1,
    Store_Organic_Unlocked = 2,
    Store_Metal_Unlocked = 3,
    Store_Paper_Unlocked = 4,
    Coin_Machine_Unlocked = 5,
    Burn_Machine_Unlocked = 6,
    Big_Trash_Can_Unlocked = 7,
    Big_Truck_Unlocked = 8,
};

// Which upgrade line an upgrade button serves.
enum class UpdateType : int32_t {
    PlayerVacuum = 0,
    PlayerSpeed = 1,
    PlayerBackpack = 2,
    PlayerMachine = 3,  // one coin machine, chosen by the button's machine id
};

// Which window or info bubble a zone opens; sent with an integer id.
enum class GameUI : int32_t {
    PlayerUI = 0,
    MachineCoins = 1,
    MachineCoinsDesc = 2,
    StoreMetal = 3,
    StorePlastic = 4,
    StoreOrganic = 5,
    StorePaper = 6,
    BurnMachine = 7,
    BurnMachineDesc = 8,
    ToyRobotMachineDesc = 9,
    ToyCactusMachineDesc = 10,
    ToyDragonMachineDesc = 11,
    ToyLuckyCatMachineDesc = 12,
    NPCMessage = 13,
};

// Wearables and vehicles offered in the world. The comment is the costume slot
// each one sets.
enum class Accesories : int32_t {
    OrangeHat = 0,       // playerHat 1
    GreenBackpack = 1,   // playerBag 1
    TurtleBackpack = 2,  // playerBag 2
    PinkTrashBag = 3,    // playerBag 0, the default bag
    HatBeer = 4,         // playerHat 2 ... HatWizard: playerHat 12
    HatBomber = 5,
    HatBunny = 6,
    HatCowboy = 7,
    HatDino = 8,
    HatIrish = 9,
    HatKid = 10,
    HatMariachi = 11,
    HatSanta = 12,
    HatWeWantYou = 13,
    HatWizard = 14,
    VestYellow = 15,  // playerCloth 1
    Glass3D = 16,     // playerGlass 1 ... GlassSpiral: playerGlass 7
    GlassBitcoin = 17,
    GlassDealWithIt = 18,
    GlassFunnyNose = 19,
    GlassPaperToilet = 20,
    GlassRadioactive = 21,
    GlassSpiral = 22,
    Skate = 23,          // playerVehicle 1 for 40 s
    Scooter = 24,        // playerVehicle 2 for 40 s
    SkateRetake = 25,    // playerVehicle 1 for 120 s, offered once the first ride expires
    ScooterRetake = 26,  // playerVehicle 2 for 120 s
};

// Which material a garbage spawn point may produce.
enum class GarbageType : int32_t {
    Metal = 0,
    Plastic = 1,
    Organic = 2,
    Paper = 3,
};

// The four toys; each is made from one material and sold at that material's store.
enum class ToyType : int32_t {
    Robot = 0,   // metal
    Cat = 1,     // plastic
    Cactus = 2,  // organic
    Dragon = 3,  // paper
};

// Values carried by the hub's game-event channel. Several are raised only for
// popups that wait for them to close.
enum class GameEvents : int32_t {
    NotImportant = 0,  // placeholder when no event is meant
    TutoGarbageCollect = 1,
    TutoCoinCollect = 2,
    TutoDisposeGarbage = 3,
    TutoFirstBridgeUnlocked = 4,
    TutoMetalStoreUnlocked = 5,
    TutoToyMachineFound = 6,
    TutoToyMachineFilled = 7,
    TutoToyMachineTaken = 8,
    TutoToyMachineSpawned = 9,
    TutoToyMachineTouched = 10,
    FireTutoPresentMetalStore = 11,
    CactusZoneFound = 12,
    LuckyCatZoneFound = 13,
    TutorialCompleted = 14,
    ChatZoneLeaved = 15,
    BagFull = 16,
};

// What one piece of trash or one unit of cargo is. Normal is the mixed trash
// that fills the backpack; the materials are carried without a limit.
enum class TrashType : int32_t {
    Normal = 0,
    Metal = 1,
    Plastico = 2,
    Organico = 3,
    Papel = 4,
};

// How a message popup closes.
enum class PopupType : int32_t {
    AutoDestroy = 0,   // after its duration
    EventDestroy = 1,  // when its destroy event is raised
};

// When a scene trigger raises its game event.
enum class TriggerType : int32_t {
    OnEnterVolume = 0,
    OnStart = 1,
};

// Order in which a sound effect picks its clips.
enum class SoundClipPlayOrder : int32_t {
    random = 0,
    in_order = 1,
    reverse = 2,
};

// The value's name exactly as written above. A value outside the list (an int
// cast from a damaged scene setting or save) gives "Unknown"; the returned text
// is a string literal and never dangles.
const char* ToString(UnlockableNames value);
const char* ToString(UpdateType value);
const char* ToString(GameUI value);
const char* ToString(Accesories value);
const char* ToString(GarbageType value);
const char* ToString(ToyType value);
const char* ToString(GameEvents value);
const char* ToString(TrashType value);
const char* ToString(PopupType value);
const char* ToString(TriggerType value);
const char* ToString(SoundClipPlayOrder value);

}  // namespace game
