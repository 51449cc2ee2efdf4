// The game controller's lifecycle, accessors, developer operations and
// upgrades. Its other concerns have their own files: save file
// (GameControllerSave.cpp), cargo and coins (GameControllerCargo.cpp),
// tutorial and progression (GameControllerTutorial.cpp), HUD and window
// routing (GameControllerHud.cpp), start-up services and ads (GameControllerAds.cpp).
#include "game/core/GameController.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Counters.h"
#include "game/core/FileManager.h"
#include "game/core/GameControllerServices.h"
#include "game/core/Materials.h"

namespace game {

using engine::Haptics;
using engine::Log;
using namespace controller;

namespace {
constexpr float kSecondsPerPlayTick = 1.0f;  // play time counts whole seconds
}  // namespace

// ---- [SECTION] lifecycle -------------------------------------------------

void GameController::Awake() {
    // A second controller removes itself before it reads settings, scans the scene or loads the
    // save, so the registered one keeps sole charge.
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    FindMainCamera();
    for (engine::GameObject* go : world().FindGameObjectsWithTag("Unlockable")) unlockableGO.emplace_back(go);
    // Each row holds member pointers, so one loop fills both box fields of every material from the
    // grandparents of its two labels.
    for (const Material& m : Materials()) {
        this->*m.box = Grandparent(this->*m.label);
        this->*m.toyBox = Grandparent(this->*m.toyLabel);
    }
    // A count below zero is damage, not progress.
    _areaFoundCount = std::max(engine::SettingsStore::GetInt("_areaFoundCount", 0), 0);
    for (auto& go : unlockableGO) {
        engine::Component* found = nullptr;
        // The first component that implements the interface wins, so an object adds at most one
        // entry to listUnlockeables.
        for (auto& c : go->components())
            if (dynamic_cast<IUnlockeable*>(c.get())) {
                found = c.get();
                break;
            }
        // Every tagged object must carry an unlockable; one that does not is
        // content gone wrong: say so and leave it out rather than crash later.
        if (!found) {
            Log::Error(engine::Format("Object {0} is tagged Unlockable but has no unlockable", {go->name}));
            continue;
        }
        // Stored as a plain component reference; GetUnlockeable casts it back to the interface on
        // each use.
        listUnlockeables.emplace_back(found);
    }
    // Loading comes last, when the boxes, the area count and the list of unlockables are already
    // in place.
    LoadJsonData();
}

void GameController::Start() {
    // Awake may have marked this copy for destruction; if Start still runs on it, it must not
    // subscribe, or hub events would be handled twice.
    if (Instance != this) return;
    EventsManager* hub = Hub();
    if (hub) {
        hub->ActionTrashCollected.Subscribe(this, &GameController::OnTrashCollected);
        hub->ActionCashChanged.Subscribe(this, &GameController::OnCashChanged);
        hub->ActionShowUI.Subscribe(this, &GameController::OnShowUI);
        hub->ActionHideUI.Subscribe(this, &GameController::OnHideUI);
        hub->ActionRVTimerPopupCompleted.Subscribe(this, &GameController::OnRVTimerPopupCompleted);
        hub->ActionRVIsShowingState.Subscribe(this, &GameController::OnRVIsShowingState);
        hub->ActionAccesoryOffered.Subscribe(this, &GameController::OnAccesoryOffered);
        hub->ActionAccesoryIsTaken.Subscribe(this, &GameController::OnAccesoryIsTaken);
        hub->ActionToyOffered.Subscribe(this, &GameController::OnToyOffered);
        hub->ActionToyIsTaken.Subscribe(this, &GameController::OnToyIsTaken);
        hub->ActionGameEvent.Subscribe(this, &GameController::OnGameEvent);
        hub->ActionAreaFound.Subscribe(this, &GameController::OnAreaFound);
    } else {
        Log::Error("GameController started without an event hub");
    }
    FindMainCamera();
    // maxTrash is derived from levelBackpack, so it is set after Awake's load and again in
    // BuyCharacterLevel whenever that level rises.
    maxTrash = _gameData.GetBagLimit(levelBackpack);
    UpdateTexts();
    UpdateBagSize();
    playerVehicle = 0;
    if (auto* p = Player()) p->ChangeCostume();
    if (tutorialStatus == 0) TutorialNextStep();
    Haptics::SetEnabled(configHaptics);
    if (auto* j = IJoystick::Instance) j->ShowJoystick();
    SetAntiAliasing();
    Log::Info("[Banner] Load and prepare");
    if (auto* ads = IAdsManager::Instance) ads->ShowBanner();
    StartRoutine("AutoShowIS", AutoShowIS());
}

void GameController::Update() {
    playTimeCounter -= engine::Time::deltaTime;
    // The counter restarts at a full second and carries nothing over, so one frame adds at most 1.
    // A frame of 2.5 seconds takes it from 1.0 to -1.5, adds 1 to each time and sets it back to
    // 1.0.
    if (playTimeCounter <= 0.0f) {
        playTime = SaturatingIncrement(playTime);
        sessionTime = SaturatingIncrement(sessionTime);
        retentionPlayTime = SaturatingIncrement(retentionPlayTime);
        CheckRetentionTime();
        playTimeCounter = kSecondsPerPlayTick;
    }
    if (isTempVehicleEnabled) {
        counterTempVehicle -= engine::Time::deltaTime;
        if (counterTempVehicle <= 0.0f) {
            // The vehicle is remembered before the reset, because OfferRetake needs to know which
            // one has just run out. playerVehicle is already 0 when the costume changes.
            int v = playerVehicle;
            isTempVehicleEnabled = false;
            playerVehicle = 0;
            if (auto* p = Player()) p->ChangeCostume();
            // A ride that was itself a retake ends without another offer; clearing the flag lets
            // the next temporary ride offer one again.
            if (isTempVehicleRetake) {
                isTempVehicleRetake = false;
                return;
            }
            OfferRetake(v);
        }
    }
}

void GameController::OfferRetake(int vehicle) {
    if (auto* p = Player()) SetFollow(vCamAccesory, p->dummyTop());
    SetPriority(vCamAccesory, kOfferCameraPriority);
    engine::GameObject* popup = world().InstantiateIfGiven(UIAccesoryRetake, "GameController.UIAccesoryRetake");
    if (!popup) return;
    // Vehicle 2 gets the scooter offer and any other value the skate offer.
    Accesories offer = vehicle == 2 ? Accesories::ScooterRetake : Accesories::SkateRetake;
    for (auto& c : popup->components())
        if (auto* a = dynamic_cast<IAccesoryPopup*>(c.get())) a->SetAccesory(offer);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // Saves when the app loses focus, as it may be closed from there without further notice. The
    // Instance test keeps a duplicate from writing its own state over the save.
    if (!hasFocus && Instance == this) SaveJsonData();
}

void GameController::OnDestroy() {
    // A duplicate being destroyed must leave the pointer to the real controller alone.
    if (Instance == this) Instance = nullptr;
}

// ---- [SECTION] accessors and developer operations ------------------------

int GameController::GetLevelMachine(int id) const {
    // Machines 0 and 1 share an array while 2 has a field of its own; an unknown id reads as level
    // 0.
    if (id == 0 || id == 1) return levelMachine[static_cast<size_t>(id)];
    if (id == 2) return levelMachineC;
    return 0;
}

void GameController::IncLevelMachine(int id) {
    Log::Info(engine::Format("[INC LEVEL MACHINE] {0}", {std::to_string(id)}));
    // The range test stands before the indexing below, where a negative id would become a huge
    // size_t.
    RB_FAIL_IF(id < 0 || id > 2,
               engine::Format("[GameController] no coin machine {0}: no level rises", {std::to_string(id)}));
    if (id == 2)
        ++levelMachineC;
    else
        ++levelMachine[static_cast<size_t>(id)];
}

engine::Template GameController::RandomOf(const std::vector<engine::Template>& list) const {
    // An empty list yields an empty template, so no index is drawn from a range with nothing in
    // it.
    if (list.empty()) return {};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

engine::Template GameController::GetGarbageTemplate(GarbageType kind) const {
    // The kind selects a table row whose member pointer leads to the pile list; the four named
    // getters below all pass through here.
    return RandomOf(this->*MaterialOf(kind).piles);
}
engine::Template GameController::GetMetalTemplate() const { return GetGarbageTemplate(GarbageType::Metal); }
engine::Template GameController::GetOrganicTemplate() const { return GetGarbageTemplate(GarbageType::Organic); }
engine::Template GameController::GetPlasticTemplate() const { return GetGarbageTemplate(GarbageType::Plastic); }
engine::Template GameController::GetPaperTemplate() const { return GetGarbageTemplate(GarbageType::Paper); }

IUnlockeable* GameController::GetUnlockeable(size_t i) const {
    // Callers must test for null: it comes back for an index past the end and for a stored
    // component that no longer exists.
    if (i >= listUnlockeables.size()) return nullptr;
    return dynamic_cast<IUnlockeable*>(listUnlockeables[i].Get());
}

int GameController::UnlockedCount() const {
    int n = 0;
    for (size_t i = 0; i < listUnlockeables.size(); ++i)
        if (auto* u = GetUnlockeable(i); u && u->IsUnlocked()) ++n;
    return n;
}

void GameController::DebugUnlockAll() {
    for (size_t i = 0; i < listUnlockeables.size(); ++i)
        if (auto* u = GetUnlockeable(i)) u->Unlock();
}

void GameController::DebugDeleteFile() {
    levelBackpack = 0;
    playerHat = 0;
    levelSpeed = 0;
    levelVacuum = 0;
    playerGlass = 0;
    playerCloth = 0;
    if (auto* cam = IDebugCreativeCam::Instance) cam->ResetCam();
    _resettingData = true;
    // Removes the backup along with the save; otherwise loading could fall back to the old
    // progress.
    FileManager::DeleteFile(SaveData::kSaveFileName);
    world().LoadScene(1);
}

void GameController::DebugEmptyTrash() {
    trash = 0;
    // The total and the counts per material are cleared together so that they still agree when the
    // bag and texts are refreshed.
    for (const Material& m : Materials()) this->*m.count = 0;
    UpdateBagSize();
    UpdateTexts();
}

// ---- [SECTION] upgrades --------------------------------------------------

namespace {
Upgrades EntryAt(const std::vector<Upgrades>& line, int level) {
    if (line.empty()) return {};
    // Levels outside the table use its nearest end: with 5 entries, level 7 reads index 4 and
    // level -1 reads index 0. An empty table gives a default entry.
    return line[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(line.size()) - 1))];
}
}  // namespace

Upgrades GameController::GetCurrentUpgradeRun() const { return EntryAt(upgradeDataRun, levelSpeed); }
Upgrades GameController::GetCurrentUpgradeVacuum() const { return EntryAt(upgradeDataVacuum, levelVacuum); }
Upgrades GameController::GetCurrentUpgradeBackpack() const { return EntryAt(upgradeDataBackpack, levelBackpack); }
Upgrades GameController::GetCurrentUpgradeMachine(int id) const {
    return EntryAt(upgradeDataCoinMachine, GetLevelMachine(id));
}

// One buy of the three character lines; the coin machines differ only in how
// the level is stored and in giving no haptic pulse when free.
void GameController::BuyCharacterLevel(int& level, int maxLevel, int price, bool isFree) {
    // Levels run from 0 to maxLevel - 1, so with a maxLevel of 5 a buy at level 4 returns here,
    // unpaid and without a sound.
    if (level >= maxLevel - 1) return;
    if (isFree || coins >= price) {
        if (!isFree && Hub()) Hub()->OnCashChanged(-price);  // paid while the level is still the old one
        ++level;
        ++staticUnlockIDCount;
        // level is a reference to one of the controller's own fields, so comparing addresses tells
        // whether the backpack line was bought.
        if (&level == &levelBackpack) maxTrash = _gameData.GetBagLimit(levelBackpack);
        if (auto* p = Player()) p->CharacterUpgrade();
        // A second cash event, with amount 0, lets listeners react once the new level and bag
        // limit are in place.
        if (Hub()) Hub()->OnCashChanged(0);
        Haptics::Medium();
    }
    if (auto* s = Sfx()) s->PlayBuyUpgrade();
}

void GameController::BuyUpgradeSpeed(bool isFree) {
    // The price is computed for the level being left, before the call raises it through the
    // reference; the vacuum and backpack buys work the same way.
    BuyCharacterLevel(levelSpeed, GetMaxLevelSpeed(), _gameEconomy.GetPriceUpgradeRun(levelSpeed), isFree);
}

void GameController::BuyUpgradeVacuum(bool isFree) {
    BuyCharacterLevel(levelVacuum, GetMaxLevelVacuum(), _gameEconomy.GetPriceUpgradeVacuum(levelVacuum), isFree);
}

void GameController::BuyUpgradeBackpack(bool isFree) {
    BuyCharacterLevel(levelBackpack, GetMaxLevelBackpack(), _gameEconomy.GetPriceUpgradeBag(levelBackpack), isFree);
}

void GameController::BuyUpgradeMachine(int id, bool isFree) {
    // This is a copy, unlike the reference in BuyCharacterLevel, so the rise has to go through
    // IncLevelMachine, which knows where each machine's level is stored.
    int level = GetLevelMachine(id);
    if (level >= GetMaxLevelMachine() - 1) return;
    int price = _gameEconomy.GetPriceUpgradeCoinMachine(level);
    if (isFree || coins >= price) {
        // The price travels as a negative amount through the hub, whose cash event this controller
        // subscribes to in Start; coins is not touched here directly.
        if (!isFree && Hub()) Hub()->OnCashChanged(-price);
        IncLevelMachine(id);
        ++staticUnlockIDCount;
        if (Hub()) Hub()->OnCashChanged(0);
        if (!isFree) Haptics::Medium();
    }
    if (auto* s = Sfx()) s->PlayBuyUpgrade();
}

}  // namespace game
