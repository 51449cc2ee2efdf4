// Anything whose state goes into the save file: the game controller and every
// unlockable. A save asks each one to write itself into a fresh SaveData; the
// load at start hands each one the record read from the file.
#pragma once

namespace game {

class SaveData;

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // Write own state into the record (unlockables append their entry).
    virtual void PopulateSaveData(SaveData& saveData) = 0;
    // Take own state from the record; values are not range-checked there.
    virtual void LoadFromSaveData(const SaveData& saveData) = 0;
};

}  // namespace game
