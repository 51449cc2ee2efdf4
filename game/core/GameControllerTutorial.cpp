// The game controller's tutorial steps, their messages and targets, and the
// ladder of play-time milestones reported to analytics.
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Counters.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerServices.h"
#include "game/events/AnalyticsEvents.h"

namespace game {

using engine::Log;
using namespace controller;

namespace {
// The game's own thresholds for the first steps.
constexpr int kTutorialTrash = 50;  // pieces collected that end step 0
// The test uses >=, so a gain that takes totalCoins from 12 to 20 ends the step too.
constexpr int kTutorialCoins = 15;  // coins earned in the run that end step 2
}  // namespace

// Children of TutorialPoints are indexed by step number, so their order in the scene matters:
// moving a child gives its target to another step. On null, TutorialNextStep sends no arrow
// target.
engine::GameObject* GameController::TutorialPoint(int index) const {
    if (!TutorialPoints) return nullptr;
    engine::Transform* t = TutorialPoints->transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

// Presents the step already held in tutorialStatus, so callers set the status first. Steps 5 to 8
// open a message; steps 4, 6 and 8 then end the tutorial. Step 8, for example, shows its message,
// raises TutorialCompleted, becomes -1 and returns without an arrow.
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
    // Row i belongs to step i + 5. EventDestroy rows pass -1 as duration and a closing event;
    // AutoDestroy rows pass seconds and NotImportant.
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
    // These bounds keep tutorialStatus - 5 within rows 0 to 3, so a fifth message needs the upper
    // bound raised too.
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
    // Catches a tutorial ended just above as well as one that ended earlier, so -1 is never used
    // as a child index.
    if (tutorialStatus == -1) return;
    if (engine::GameObject* point = TutorialPoint(tutorialStatus)) {
        point->SetActive(true);
        if (Hub()) Hub()->OnArrowTarget(&point->transform());
    }
}

// Moves on by at most one step per call. Each counter is tested together with its step, because a
// count alone is ambiguous: trash == 0 ends step 1 but means nothing during step 0.
void GameController::CheckTutorialCompleted() {
    GameEvents raised;
    int next;
    if (tutorialStatus == 0 && trash == kTutorialTrash) {
        raised = GameEvents::TutoGarbageCollect;
        next = 1;
    } else if (tutorialStatus == 1 && trash == 0) {
        raised = GameEvents::TutoDisposeGarbage;
        next = 2;
    } else if (tutorialStatus == 2 && totalCoins >= kTutorialCoins) {
        raised = GameEvents::TutoCoinCollect;
        next = 3;
    } else if (tutorialStatus == 7) {
        raised = GameEvents::TutoToyMachineTaken;
        next = 8;
    } else {
        return;
    }
    // The event goes out while tutorialStatus still holds the finished step. The new value must be
    // in place before TutorialNextStep, which reads it.
    if (Hub()) Hub()->OnGameEvent(raised);
    tutorialStatus = next;
    TutorialNextStep();
}

// FireTutoPresentMetalStore sets step 4 whatever the current step is. The other handled events
// check the step first, so one that arrives outside its step changes nothing.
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
    _areaFoundCount = SaturatingIncrement(_areaFoundCount);
    engine::SettingsStore::SetInt("_areaFoundCount", _areaFoundCount);
}

void GameController::CheckRetentionTime() {
    struct Stage {
        int state;    // progressionEventState while the stage runs
        int atLeast;  // seconds of retention play time that complete it
        int next;     // the state after it
        bool logs;
    };
    // One row per stage of the ladder, in the order of the analytics stage
    // names: row i completes stage i and starts stage i + 1. Tested in order,
    // so that one call passes every stage whose time has already come. The
    // numbers are the game's own rules, gaps in the states included.
    static constexpr Stage kLadder[] = {
        {1, 120, 2, true},       {2, 300, 10, true},      {10, 600, 15, true},     {15, 900, 20, true},
        {20, 1200, 25, true},    {25, 1500, 30, true},    {30, 1800, 35, true},    {35, 2100, 40, true},
        {40, 2400, 45, true},    {45, 2700, 50, false},   {50, 3000, 60, true},    {60, 3600, 70, true},
        {70, 4200, 80, true},    {80, 4800, 90, true},    {90, 5400, 100, false},  {100, 6000, 120, true},
        {120, 7200, 140, false}, {140, 8400, 160, true},  {160, 9600, 180, false}, {180, 10800, 210, true},
        {210, 12600, 240, true}, {240, 14400, 270, true},
    };
    constexpr auto& kStages = AnalyticsEvents::kProgressionStages;
    static_assert(std::size(kLadder) == kStages.size(), "one ladder row per analytics stage");
    using engine::ProgressionStatus;
    // No row has state 0, so the ladder starts only here, and only while play time is below the
    // first row's 120 seconds.
    if (progressionEventState == 0 && retentionPlayTime < kLadder[0].atLeast) {
        progressionEventState = kLadder[0].state;
        engine::Analytics::ProgressionEvent(ProgressionStatus::Start, kStages[0]);
        SaveJsonData();
    }
    for (size_t i = 0; i < std::size(kLadder); ++i) {
        const Stage& st = kLadder[i];
        // The state is compared again after earlier rows may have changed it, so each row's next
        // must equal the state of the row below. From state 1 at 700 seconds, one call goes to 2,
        // 10 and 15, then stops because row 3 asks for 900.
        if (progressionEventState != st.state || retentionPlayTime < st.atLeast) continue;
        progressionEventState = st.next;
        engine::Analytics::ProgressionEvent(ProgressionStatus::Complete, kStages[i]);
        // The last row has no stage to start. Its state 270 matches no row, so later calls report
        // nothing.
        if (i + 1 < kStages.size()) engine::Analytics::ProgressionEvent(ProgressionStatus::Start, kStages[i + 1]);
        if (st.logs) Log::Info(engine::Format("Progression {0}", {std::to_string(progressionEventState)}));
        SaveJsonData();
    }
}

}  // namespace game
