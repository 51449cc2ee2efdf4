// The snapshot of the player's progress that the save file holds: filled by
// every ISaveable just before a save, read back once when the game controller
// is created. The fields are declared in the order of the keys in the file.
//
// Nothing here checks ranges: a hand-edited file can carry any int that fits
// in 32 bits, negative ones included. The game controller brings each field
// it loads into range by that field's rule in game/core/SavedFields.h; the
// unlockables check their own records (cost >= 0; a record whose idStr
// matches no unlockable is dead).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SaveData {
public:
    static constexpr std::string_view kSaveFileName = "QXDataV3.dat";
    // Coin machines 0 and 1; the third machine keeps its own levelMachineC.
    static constexpr size_t kMachineCount = 2;

    // One unlockable's saved state, found again by its scene object's name.
    struct UnlockeableData {
        std::string idStr;
        int cost = 0;  // coins still to be paid
        bool isUnlocked = false;
        bool isHidden = false;
    };

    int coins = 0;
    int levelSpeed = 0;
    int levelVacuum = 0;
    int levelBackpack = 0;
    int levelIS = 0;
    std::vector<int> levelMachine = std::vector<int>(kMachineCount, 0);  // always kMachineCount entries after a load
    int levelMachineC = 0;
    int levelBurnMachine = 0;
    int trash = 0;
    int metal = 0;
    int papel = 0;
    int plastico = 0;
    int organico = 0;
    int tutorialStatus = 0;
    int incrementalGiftCoins = 50;
    int playerHat = 0;
    int playerBag = 0;
    int playerGlass = 0;
    int playerCloth = 0;
    int playerHead = 0;
    int playerBody = 0;
    int playerVehicle = 0;
    int staticUnlockIDCount = 0;
    int playTime = 0;
    int retentionPlayTime = 0;
    int progressionEventState = 0;
    bool configHaptics = true;
    bool configJoystick = true;
    bool configAntiAliasing = false;
    int helperCoinMachineCont = 0;
    bool isSoundOn = true;
    std::vector<UnlockeableData> unlockeablesData;

    // One line, no whitespace, members in field order. Bad UTF-8 in an idStr
    // is written as U+FFFD so that the file always reads back.
    std::string ToJson() const;

    // Replaces every field with what the text holds. A member that is missing
    // or of the wrong type takes the value of a newly made record; unknown
    // members are ignored; levelMachine is cut or padded with 0 to
    // kMachineCount entries; unlockable entries that are not objects are
    // dropped. A byte that is not UTF-8 reads as U+FFFD. Text that is not a
    // JSON object leaves the record untouched and returns false, with the
    // reason in `why` when asked for, else logged as one line.
    bool LoadFromJson(std::string_view json, std::string* why = nullptr);
};

}  // namespace game
