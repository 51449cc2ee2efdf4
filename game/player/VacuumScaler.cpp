/*
 * Switches on one model out of a list to match the vacuum level. CheckSize does the work, called
 * once from Start and then by each cash change until OnDestroy unsubscribes.
 */
#include "game/player/VacuumScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void VacuumScaler::Awake() { Instance = this; }

void VacuumScaler::Start() {
    if (EventsManager::Instance) EventsManager::Instance->ActionCashChanged.Subscribe(this, &VacuumScaler::CheckSize);
    // Sets the first model without waiting for a cash change.
    CheckSize(0);
}

void VacuumScaler::OnDestroy() {
    if (EventsManager::Instance) EventsManager::Instance->ActionCashChanged.Unsubscribe(this, &VacuumScaler::CheckSize);
    if (Instance == this) Instance = nullptr;
}

void VacuumScaler::CheckSize(int /*value*/) {
    GameController* gc = GameController::Instance;
    int level = gc ? gc->levelVacuum : 0;
    // Hides every model first, so at most one is left showing whichever was on before.
    for (auto& model : vacuumSizes)
        if (model) model->SetActive(false);
    if (vacuumSizes.empty()) return;
    int last = static_cast<int>(vacuumSizes.size()) - 1;
    if (level < 0 || level > last) {
        // A level without a model of its own still shows a vacuum: the nearest one.
        if (!_warned)
            engine::Log::Warn(engine::Format("[Vacuum] no model for vacuum level {0}; {1} models",
                                             {std::to_string(level), std::to_string(vacuumSizes.size())}));
        // CheckSize runs often, so the warning is logged once per object.
        _warned = true;
        // With 4 models, level 6 shows index 3 and level -1 shows index 0.
        level = level < 0 ? 0 : last;
    }
    if (engine::GameObject* model = vacuumSizes[static_cast<size_t>(level)].Get()) model->SetActive(true);
}

}  // namespace game
