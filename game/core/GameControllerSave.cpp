// The game controller's save file: writing and reading it through the one
// list of saved fields, and bringing loaded values into range.
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/FileManager.h"
#include "game/core/GameController.h"
#include "game/core/SavedFields.h"

namespace game {

void GameController::SaveJsonData() {
    if (_resettingData) {
        engine::Log::Info("[GameController] not saved: all data is being reset");
        return;
    }
    SaveData sd;
    PopulateSaveData(sd);
    FileManager::WriteToFile(SaveData::kSaveFileName, sd.ToJson(), [](std::string_view old, std::string& why) {
        SaveData scratch;
        return scratch.LoadFromJson(old, &why);
    });
    // The loose values (found areas, hint counts, first-run flag) reach the
    // disk at the same moments as the save, so a kill loses neither.
    engine::SettingsStore::Save();
}

void GameController::LoadJsonData() {
    // A damaged save is moved aside and the backup loads in its place; with
    // neither, every field stays as it is.
    SaveData sd;
    if (!FileManager::LoadKeptFile(SaveData::kSaveFileName, [&](std::string_view json, std::string& why) {
            return sd.LoadFromJson(json, &why);
        }))
        return;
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
