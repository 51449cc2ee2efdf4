// The game controller's tutorial steps, their messages and targets, and the
// ladder of play-time milestones reported to analytics.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerServices.h"

namespace game {

using engine::Log;
using namespace controller;

engine::GameObject* GameController::TutorialPoint(int index) const {
    if (!TutorialPoints) return nullptr;
    engine::Transform* t = TutorialPoints->transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

void GameController::TutorialNextStep() {
    Log::Info(engine::Format("[Tutorial {0}]", {std::to_string(tutorialStatus)}));
    struct Message {
        int avatar, background;
        const char* text;
        PopupType type;
        float duration;
        GameEvents destroyEvent;
        float delay;
    };
    static const Message kMessages[] = {
        {3, 0, "Let's find the Toy Machine to create ROBOTS and earn even MORE coins!", PopupType::EventDestroy, -1,
         GameEvents::TutoToyMachineFound, 0.5f},
        {0, 0, "Dispose CANS in the TOY MACHINE to make a ROBOT to sell in the Metal Store", PopupType::AutoDestroy, 9,
         GameEvents::NotImportant, 0.5f},
        {1, 0, "ROBOT is READY!\nCollect and SELL IT in the Metal Store", PopupType::EventDestroy, -1,
         GameEvents::TutoToyMachineTouched, 0.5f},
        {3, 0, "More types of garbages, toys and stores are somewhere around... Find them all!", PopupType::AutoDestroy,
         8, GameEvents::NotImportant, 0.5f},
    };
    engine::GameObject* popup = nullptr;
    if (tutorialStatus >= 5 && tutorialStatus <= 8)
        popup = world().InstantiateIfGiven(UIMessage, "GameController.UIMessage");
    if (popup) {
        const Message& m = kMessages[tutorialStatus - 5];
        for (auto& c : popup->components())
            if (auto* mp = dynamic_cast<IMessagePopup*>(c.get()))
                mp->InitPopup(m.avatar, m.background, m.text, m.type, m.duration, m.destroyEvent, m.delay);
    }
    if (tutorialStatus == 4 || tutorialStatus == 6 || tutorialStatus == 8) {
        bool wasFour = tutorialStatus == 4;
        if (Hub()) Hub()->OnGameEvent(GameEvents::TutorialCompleted);
        tutorialStatus = -1;
        SaveJsonData();
        if (wasFour) Log::Info("[TUTORIAL ENDED 4]");
    }
    if (tutorialStatus == -1) return;
    if (engine::GameObject* point = TutorialPoint(tutorialStatus)) {
        point->SetActive(true);
        if (Hub()) Hub()->OnArrowTarget(&point->transform());
    }
}

void GameController::CheckTutorialCompleted() {
    GameEvents raised;
    int next;
    if (tutorialStatus == 0 && trash == 50) {
        raised = GameEvents::TutoGarbageCollect;
        next = 1;
    } else if (tutorialStatus == 1 && trash == 0) {
        raised = GameEvents::TutoDisposeGarbage;
        next = 2;
    } else if (tutorialStatus == 2 && totalCoins >= 15) {
        raised = GameEvents::TutoCoinCollect;
        next = 3;
    } else if (tutorialStatus == 7) {
        raised = GameEvents::TutoToyMachineTaken;
        next = 8;
    } else {
        return;
    }
    if (Hub()) Hub()->OnGameEvent(raised);
    tutorialStatus = next;
    TutorialNextStep();
}

void GameController::OnGameEvent(GameEvents gameEvent) {
    switch (gameEvent) {
        case GameEvents::FireTutoPresentMetalStore:
            tutorialStatus = 4;
            TutorialNextStep();
            break;
        case GameEvents::TutoMetalStoreUnlocked:
            if (tutorialStatus != 4) break;
            tutorialStatus = 5;
            TutorialNextStep();
            break;
        case GameEvents::TutoToyMachineFound:
            if (tutorialStatus != 5) break;
            tutorialStatus = 6;
            TutorialNextStep();
            break;
        case GameEvents::TutoToyMachineSpawned:
            if (tutorialStatus != 7) break;
            Log::Info("[TUTO] Toy Machine Spawned");
            TutorialNextStep();
            break;
        default: break;
    }
}

void GameController::OnAreaFound() {
    ++_areaFoundCount;
    engine::SettingsStore::SetInt("_areaFoundCount", _areaFoundCount);
}

void GameController::CheckRetentionTime() {
    struct Stage {
        int state, atLeast, next;
        const char* completes;
        const char* starts;
        bool logs;
    };
    // One row per step of the ladder, tested in order so that one call passes
    // every stage whose time has already come.
    static const Stage kLadder[] = {
        {1, 120, 2, "2m", "5m", true},         {2, 300, 10, "5m", "10m", true},
        {10, 600, 15, "10m", "15m", true},     {15, 900, 20, "15m", "20m", true},
        {20, 1200, 25, "20m", "25m", true},    {25, 1500, 30, "25m", "30m", true},
        {30, 1800, 35, "30m", "35m", true},    {35, 2100, 40, "35m", "40m", true},
        {40, 2400, 45, "40m", "45m", true},    {45, 2700, 50, "45m", "50m", false},
        {50, 3000, 60, "50m", "60m", true},    {60, 3600, 70, "60m", "70m", true},
        {70, 4200, 80, "70m", "80m", true},    {80, 4800, 90, "80m", "90m", true},
        {90, 5400, 100, "90m", "100m", false}, {100, 6000, 120, "100m", "120m", true},
        {120, 7200, 140, "120m", "140m", false}, {140, 8400, 160, "140m", "160m", true},
        {160, 9600, 180, "160m", "180m", false}, {180, 10800, 210, "180m", "210m", true},
        {210, 12600, 240, "210m", "240m", true}, {240, 14400, 270, "240m", nullptr, true},
    };
    using engine::ProgressionStatus;
    if (progressionEventState == 0 && retentionPlayTime < 120) {
        progressionEventState = 1;
        engine::Analytics::ProgressionEvent(ProgressionStatus::Start, "2m");
        SaveJsonData();
    }
    for (const Stage& st : kLadder) {
        if (progressionEventState != st.state || retentionPlayTime < st.atLeast) continue;
        progressionEventState = st.next;
        engine::Analytics::ProgressionEvent(ProgressionStatus::Complete, st.completes);
        if (st.starts) engine::Analytics::ProgressionEvent(ProgressionStatus::Start, st.starts);
        if (st.logs) Log::Info(engine::Format("Progression {0}", {std::to_string(progressionEventState)}));
        SaveJsonData();
    }
}

}  // namespace game
