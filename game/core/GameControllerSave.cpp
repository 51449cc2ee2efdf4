// The game controller's save file: writing and reading it through the one
// list of saved fields, and bringing loaded values into range.
#include "game/core/FileManager.h"
#include "game/core/GameController.h"
#include "game/core/SavedFields.h"

namespace game {

void GameController::SaveJsonData() {
    SaveData sd;
    PopulateSaveData(sd);
    FileManager::WriteToFile(SaveData::kSaveFileName, sd.ToJson());
}

void GameController::LoadJsonData() {
    std::string json;
    if (!FileManager::LoadFromFile(SaveData::kSaveFileName, json)) return;
    SaveData sd;
    // A file that is not a save leaves every field as it is (one line in the log).
    if (!sd.LoadFromJson(json)) return;
    LoadFromSaveData(sd);
}

void GameController::PopulateSaveData(SaveData& s) {
    saved::ForEachField([&](const auto& f) { saved::Store(this->*f.live, s.*f.stored); });
    for (size_t i = 0; i < listUnlockeables.size(); ++i)
        if (auto* u = GetUnlockeable(i)) u->PopulateSaveData(s);
}

void GameController::LoadFromSaveData(const SaveData& s) {
    saved::ForEachField([&](const auto& f) { saved::Restore(s.*f.stored, this->*f.live); });
    ClampLoadedState();
    for (size_t i = 0; i < listUnlockeables.size(); ++i)
        if (auto* u = GetUnlockeable(i)) u->LoadFromSaveData(s);
    UpdateTexts();
}

void GameController::ClampLoadedState() {
    saved::ForEachField([&](const auto& f) {
        if (f.clamp) f.clamp(*this, this->*f.live);
    });
}

}  // namespace game
