#include "game/core/GameController.h"

#include <algorithm>
#include <climits>

#include "engine/anim/BlendShapes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/core/Random.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/FileManager.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

using engine::Haptics;
using engine::Log;

namespace {
EventsManager* Hub() { return EventsManager::Instance; }
SFXManager* Sfx() { return SFXManager::Instance; }
IPlayerController* Player() { return IPlayerController::Instance; }
}  // namespace

// ---- [SECTION] lifecycle -------------------------------------------------

void GameController::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    FindMainCamera();
    for (engine::GameObject* go : world().FindGameObjectsWithTag("Unlockable")) unlockableGO.emplace_back(go);
    uiMetalCont = Grandparent(textMetal);
    uiPapelCont = Grandparent(textPapel);
    uiPlasticoCont = Grandparent(textPlastico);
    uiOrganicoCont = Grandparent(textOrganico);
    uiToyRobotCont = Grandparent(textToyRobot);
    uiToyCatCont = Grandparent(textToyCat);
    uiToyCactusCont = Grandparent(textToyCactus);
    uiToyDragonCont = Grandparent(textToyDragon);
    _areaFoundCount = engine::SettingsStore::GetInt("_areaFoundCount", 0);
    for (auto& go : unlockableGO) {
        engine::Component* found = nullptr;
        for (auto& c : go->components())
            if (dynamic_cast<IUnlockeable*>(c.get())) { found = c.get(); break; }
        // Every tagged object must carry an unlockable; one that does not is
        // content gone wrong: say so and leave it out rather than crash later.
        if (!found) {
            Log::Error(engine::Format("Object {0} is tagged Unlockable but has no unlockable", {go->name}));
            continue;
        }
        listUnlockeables.emplace_back(found);
    }
    LoadJsonData();
}

void GameController::Start() {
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
    if (playTimeCounter <= 0.0f) {
        ++playTime;
        ++sessionTime;
        ++retentionPlayTime;
        CheckRetentionTime();
        playTimeCounter = 1.0f;
    }
    if (isTempVehicleEnabled) {
        counterTempVehicle -= engine::Time::deltaTime;
        if (counterTempVehicle <= 0.0f) {
            int v = playerVehicle;
            isTempVehicleEnabled = false;
            playerVehicle = 0;
            if (auto* p = Player()) p->ChangeCostume();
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
    if (!UIAccesoryRetake) return;
    engine::GameObject& popup = world().Instantiate(UIAccesoryRetake);
    Accesories offer = vehicle == 2 ? Accesories::ScooterRetake : Accesories::SkateRetake;
    for (auto& c : popup.components())
        if (auto* a = dynamic_cast<IAccesoryPopup*>(c.get())) a->SetAccesory(offer);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && Instance == this) SaveJsonData();
}

void GameController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---- [SECTION] accessors and developer operations ------------------------

int GameController::GetLevelMachine(int id) const {
    if (id == 0 || id == 1) return levelMachine[static_cast<size_t>(id)];
    if (id == 2) return levelMachineC;
    return 0;
}

void GameController::IncLevelMachine(int id) {
    Log::Info(engine::Format("[INC LEVEL MACHINE] {0}", {std::to_string(id)}));
    if (id == 0 || id == 1) ++levelMachine[static_cast<size_t>(id)];
    else if (id == 2) ++levelMachineC;
}

engine::Template GameController::RandomOf(const std::vector<engine::Template>& list) const {
    if (list.empty()) return {};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

engine::Template GameController::GetMetalTemplate() const { return RandomOf(garbageMetalTemplates); }
engine::Template GameController::GetOrganicTemplate() const { return RandomOf(garbageOrganicTemplates); }
engine::Template GameController::GetPlasticTemplate() const { return RandomOf(garbagePlasticTemplates); }
engine::Template GameController::GetPaperTemplate() const { return RandomOf(garbagePaperTemplates); }

IUnlockeable* GameController::GetUnlockeable(size_t i) const {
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
    FileManager::DeleteFile(SaveData::kSaveFileName);
    world().LoadScene(1);
}

void GameController::DebugEmptyTrash() {
    papel = plastico = trash = metal = organico = 0;
    UpdateBagSize();
    UpdateTexts();
}

// ---- [SECTION] upgrades --------------------------------------------------

namespace {
Upgrades EntryAt(const std::vector<Upgrades>& line, int level) {
    if (line.empty()) return {};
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
    if (level >= maxLevel - 1) return;
    if (isFree || coins >= price) {
        if (!isFree && Hub()) Hub()->OnCashChanged(-price);  // paid while the level is still the old one
        ++level;
        ++staticUnlockIDCount;
        if (&level == &levelBackpack) maxTrash = _gameData.GetBagLimit(levelBackpack);
        if (auto* p = Player()) p->CharacterUpgrade();
        if (Hub()) Hub()->OnCashChanged(0);
        Haptics::Medium();
    }
    if (auto* s = Sfx()) s->PlayBuyUpgrade();
}

void GameController::BuyUpgradeSpeed(bool isFree) {
    BuyCharacterLevel(levelSpeed, GetMaxLevelSpeed(), _gameEconomy.GetPriceUpgradeRun(levelSpeed), isFree);
}

void GameController::BuyUpgradeVacuum(bool isFree) {
    BuyCharacterLevel(levelVacuum, GetMaxLevelVacuum(), _gameEconomy.GetPriceUpgradeVacuum(levelVacuum), isFree);
}

void GameController::BuyUpgradeBackpack(bool isFree) {
    BuyCharacterLevel(levelBackpack, GetMaxLevelBackpack(), _gameEconomy.GetPriceUpgradeBag(levelBackpack), isFree);
}

void GameController::BuyUpgradeMachine(int id, bool isFree) {
    int level = GetLevelMachine(id);
    if (level >= GetMaxLevelMachine() - 1) return;
    int price = _gameEconomy.GetPriceUpgradeCoinMachine(level);
    if (isFree || coins >= price) {
        if (!isFree && Hub()) Hub()->OnCashChanged(-price);
        IncLevelMachine(id);
        ++staticUnlockIDCount;
        if (Hub()) Hub()->OnCashChanged(0);
        if (!isFree) Haptics::Medium();
    }
    if (auto* s = Sfx()) s->PlayBuyUpgrade();
}

// ---- [SECTION] save file -------------------------------------------------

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
    s.coins = coins;
    s.levelSpeed = levelSpeed;
    s.levelVacuum = levelVacuum;
    s.levelBackpack = levelBackpack;
    s.levelIS = levelIS;
    s.levelMachine = {levelMachine[0], levelMachine[1]};
    s.levelMachineC = levelMachineC;
    s.levelBurnMachine = levelBurnMachine;
    s.trash = trash;
    s.metal = metal;
    s.papel = papel;
    s.plastico = plastico;
    s.organico = organico;
    s.tutorialStatus = tutorialStatus;
    s.incrementalGiftCoins = incrementalGiftCoins;
    s.playerHat = playerHat;
    s.playerBag = playerBag;
    s.playerGlass = playerGlass;
    s.playerCloth = playerCloth;
    s.playerHead = playerHead;
    s.playerBody = playerBody;
    s.playerVehicle = playerVehicle;
    s.staticUnlockIDCount = staticUnlockIDCount;
    s.playTime = playTime;
    s.retentionPlayTime = retentionPlayTime;
    s.progressionEventState = progressionEventState;
    s.configHaptics = configHaptics;
    s.configJoystick = configJoystick;
    s.configAntiAliasing = configAntiAliasing;
    s.helperCoinMachineCont = helperCoinMachineCont;
    s.isSoundOn = isSoundOn;
    for (size_t i = 0; i < listUnlockeables.size(); ++i)
        if (auto* u = GetUnlockeable(i)) u->PopulateSaveData(s);
}

void GameController::LoadFromSaveData(const SaveData& s) {
    coins = s.coins;
    levelSpeed = s.levelSpeed;
    levelVacuum = s.levelVacuum;
    levelBackpack = s.levelBackpack;
    levelIS = s.levelIS;
    levelMachine[0] = s.levelMachine.size() > 0 ? s.levelMachine[0] : 0;
    levelMachine[1] = s.levelMachine.size() > 1 ? s.levelMachine[1] : 0;
    levelMachineC = s.levelMachineC;
    levelBurnMachine = s.levelBurnMachine;
    trash = s.trash;
    metal = s.metal;
    papel = s.papel;
    plastico = s.plastico;
    organico = s.organico;
    tutorialStatus = s.tutorialStatus;
    incrementalGiftCoins = s.incrementalGiftCoins;
    playerHat = s.playerHat;
    playerBag = s.playerBag;
    playerGlass = s.playerGlass;
    playerCloth = s.playerCloth;
    playerHead = s.playerHead;
    playerBody = s.playerBody;
    playerVehicle = s.playerVehicle;
    staticUnlockIDCount = s.staticUnlockIDCount;
    playTime = s.playTime;
    retentionPlayTime = s.retentionPlayTime;
    progressionEventState = s.progressionEventState;
    configHaptics = s.configHaptics;
    configJoystick = s.configJoystick;
    configAntiAliasing = s.configAntiAliasing;
    helperCoinMachineCont = s.helperCoinMachineCont;
    isSoundOn = s.isSoundOn;
    ClampLoadedState();
    for (size_t i = 0; i < listUnlockeables.size(); ++i)
        if (auto* u = GetUnlockeable(i)) u->LoadFromSaveData(s);
    UpdateTexts();
}

void GameController::ClampLoadedState() {
    // A level indexes its upgrade table; an empty table (no content yet) only
    // bounds it from below. Counters cannot be negative.
    auto level = [](int v, const std::vector<Upgrades>& line) {
        int top = line.empty() ? INT_MAX : static_cast<int>(line.size()) - 1;
        return std::clamp(v, 0, top);
    };
    levelSpeed = level(levelSpeed, upgradeDataRun);
    levelVacuum = level(levelVacuum, upgradeDataVacuum);
    levelBackpack = level(levelBackpack, upgradeDataBackpack);
    levelMachine[0] = level(levelMachine[0], upgradeDataCoinMachine);
    levelMachine[1] = level(levelMachine[1], upgradeDataCoinMachine);
    levelMachineC = level(levelMachineC, upgradeDataCoinMachine);
    levelBurnMachine = std::max(levelBurnMachine, 0);
    levelIS = std::clamp(levelIS, 0, kMaxLevelIS);
    for (int* v : {&coins, &trash, &metal, &papel, &plastico, &organico, &incrementalGiftCoins, &staticUnlockIDCount,
                   &playTime, &retentionPlayTime, &helperCoinMachineCont, &playerHat, &playerBag, &playerGlass,
                   &playerCloth, &playerHead, &playerBody})
        *v = std::max(*v, 0);
    playerVehicle = std::clamp(playerVehicle, 0, 2);
    if (tutorialStatus < -1 || tutorialStatus > 8) tutorialStatus = -1;
}

// ---- [SECTION] cargo and coins -------------------------------------------

void GameController::OnTrashCollected(TrashType trashType) {
    switch (trashType) {
        case TrashType::Normal:
            ++trash;
            Haptics::Light();
            if (tutorialStatus == 0) CheckTutorialCompleted();
            break;
        case TrashType::Metal: ++metal; Haptics::Medium(); break;
        case TrashType::Plastico: ++plastico; Haptics::Medium(); break;
        case TrashType::Organico: ++organico; Haptics::Medium(); break;
        case TrashType::Papel: ++papel; Haptics::Medium(); break;
    }
    UpdateBagSize();
    UpdateTexts();
}

void GameController::UnloadTrash(TrashType trashType, int value) {
    switch (trashType) {
        case TrashType::Normal:
            trash += value;
            if (auto* p = Player()) p->DisposalDancing();
            if (tutorialStatus == 1) CheckTutorialCompleted();
            break;
        case TrashType::Metal: metal += value; break;
        case TrashType::Plastico: plastico += value; break;
        case TrashType::Organico: organico += value; break;
        case TrashType::Papel: papel += value; break;
    }
    Haptics::Light();
    UpdateBagSize();
    UpdateTexts();
}

void GameController::UnloadToys(TrashType trashType, int value) {
    int* counter = nullptr;
    switch (trashType) {
        case TrashType::Metal: counter = &toyRobot; break;
        case TrashType::Plastico: counter = &toyCat; break;
        case TrashType::Organico: counter = &toyCactus; break;
        case TrashType::Papel: counter = &toyDragon; break;
        case TrashType::Normal: break;
    }
    if (counter) {
        *counter += value;
        Haptics::Light();
    }
    UpdateBagSize();
    UpdateTexts();
}

void GameController::OnCashChanged(int value) {
    if (value <= 0) {
        coins += value;
    } else {
        // The purse saturates instead of wrapping round to a debt.
        long long next = static_cast<long long>(coins) + static_cast<long long>(value) * coinMultiplier;
        coins = static_cast<int>(std::min<long long>(next, INT_MAX));
        totalCoins = static_cast<int>(std::min<long long>(static_cast<long long>(totalCoins) + value, INT_MAX));
    }
    if (tutorialStatus == 2) CheckTutorialCompleted();
    Haptics::Light();
    UpdateTexts();
}

void GameController::UpdateBagSize() {
    IPlayerController* p = Player();
    engine::GameObject* bag = p ? p->bag() : nullptr;
    if (isScaling) {
        if (trash >= maxTrash) return;
        if (bag) engine::Tween::Kill(*bag);
        isScaling = false;
    }
    float s = std::clamp(static_cast<float>(trash) / 60.0f + 1.0f, 1.0f, 5.0f);
    if (bag) bag->transform().SetLocalScale(glm::vec3(s));
    if (engine::GameObject* special = p ? p->bagSpecial() : nullptr) {
        int weight = maxTrash > 0 ? std::clamp(static_cast<int>(static_cast<long long>(trash) * 100 / maxTrash), 0, 100) : 0;
        if (auto* shapes = special->GetComponentInChildren<engine::BlendShapes>(true))
            shapes->SetBlendShapeWeight(0, static_cast<float>(weight));
    }
    if (trash != maxTrash) return;
    isScaling = true;
    if (p) p->BagGetsFull();
    if (Hub()) Hub()->OnGameEvent(GameEvents::BagFull);
    if (tutorialStatus == -1 && helperCoinMachineCont <= 5) {
        if (engine::GameObject* point = TutorialPoint(1)) {
            point->SetActive(true);
            auto* volume = point->GetComponent<engine::Collider>();
            if (volume && !volume->enabled()) {
                volume->SetEnabled(true);
                ++helperCoinMachineCont;
                if (Hub()) Hub()->OnArrowTarget(&point->transform());
            }
        }
    }
    if (bag) engine::Tween::Scale(*bag, glm::vec3(s + 1.1f), 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
}

void GameController::PrizeCatchRats() { StartRoutine("DelayAddCoins", DelayAddCoins(5, 0.0f)); }

engine::Routine GameController::DelayAddCoins(int quantity, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (itemCoinTemplate) {
        glm::vec3 at = Player() && Player()->PlayerTransform() ? Player()->PlayerTransform()->position() : glm::vec3(0);
        world().Instantiate(itemCoinTemplate, at);
    }
    co_await engine::WaitForSeconds(1.0f);
    quantity *= coinMultiplier;
    if (Hub()) Hub()->OnCashChanged(quantity);
}

int& GameController::ToyCounter(ToyType toyType) {
    switch (toyType) {
        case ToyType::Robot: return toyRobot;
        case ToyType::Cat: return toyCat;
        case ToyType::Cactus: return toyCactus;
        case ToyType::Dragon: return toyDragon;
    }
    return toyRobot;
}

void GameController::OnToyOffered(ToyType toyType, engine::Transform* target) {
    engine::Analytics::DesignEvent(AnalyticsEvents::ToyTripleSuggested(toyType));
    SetHudOpacity(UIIngame, 0.0f);
    SetFollow(vCamAccesory, target);
    SetPriority(vCamAccesory, kOfferCameraPriority);
    if (!UIToy) return;
    engine::GameObject& popup = world().Instantiate(UIToy);
    for (auto& c : popup.components())
        if (auto* t = dynamic_cast<IToyOfferPopup*>(c.get())) t->InitOffer(toyType);
}

void GameController::OnToyIsTaken(ToyType toyType, bool isDouble) {
    SetHudOpacity(UIIngame, 1.0f);
    SetPriority(vCamAccesory, 0);
    int quantity = isDouble ? 3 : 1;
    if (itemToyGroupTemplate) {
        glm::vec3 at = Player() && Player()->PlayerTransform() ? Player()->PlayerTransform()->position() : glm::vec3(0);
        engine::GameObject& group = world().Instantiate(itemToyGroupTemplate, at);
        for (auto& c : group.components())
            if (auto* g = dynamic_cast<IToyIconGroup*>(c.get())) g->Initialize(quantity, toyType);
    }
    StartRoutine("AddToyCountWithDelay", AddToyCountWithDelay(toyType, quantity));
    CheckTutorialCompleted();
}

engine::Routine GameController::AddToyCountWithDelay(ToyType toyType, int quantity) {
    co_await engine::WaitForSeconds(1.0f);
    ToyCounter(toyType) += quantity;
    Haptics::Heavy();
    co_await engine::WaitForSeconds(0.1f);
    UpdateTexts();
}

// ---- [SECTION] tutorial and progression ----------------------------------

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
    if (tutorialStatus >= 5 && tutorialStatus <= 8 && UIMessage) {
        const Message& m = kMessages[tutorialStatus - 5];
        engine::GameObject& popup = world().Instantiate(UIMessage);
        for (auto& c : popup.components())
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

// ---- [SECTION] start-up services and ads ---------------------------------

void GameController::CallAskRating() {
    Log::Info("Ask Rating");
    StartRoutine("RequestReview", RequestReview());
}

void GameController::RateGamePopup() {
    if (hasShownRatePopup || playTime < 300 || sessionTime <= 20) return;
    StartRoutine("RequestReview", RequestReview());
    hasShownRatePopup = true;
}

engine::Routine GameController::RequestReview() {
    IReviewService* review = IReviewService::Instance;
    if (!review) co_return;
    bool ok = review->RequestReviewFlow();
    co_await engine::NextFrame();
    if (!ok) co_return;
    if (auto* r = IReviewService::Instance) r->LaunchReviewFlow();
}

void GameController::SetAntiAliasing() { engine::Application::antiAliasing = configAntiAliasing ? 2 : 0; }

void GameController::TapConfig() {
    if (auto* s = Sfx()) s->PlayButton();
    if (UIConfig) world().Instantiate(UIConfig);
}

engine::Routine GameController::AutoShowIS() {
    // One routine a cycle, as long as the controller lives.
    for (;;) {
        Log::Info("AUTO SHOW IS");
        co_await engine::WaitForSeconds(5.0f);
        ShowIS();
    }
}

void GameController::ShowIS() {
    Log::Info("*** @@@ SHOW IS");
    IAdsManager* ads = IAdsManager::Instance;
    if (!isAdEnable || !ads || !ads->IsInterstitialReady()) return;
    if (GetPriority(vCamRV) == kAdBreakCameraPriority) return;
    SetPriority(vCamRV, kAdBreakCameraPriority);
    SetHudOpacity(UIIngame, 0.0f);
    if (currentOpenUI) world().Destroy(currentOpenUI.Get());
    ads->ShowInterstitial();
}

void GameController::OnRVTimerPopupCompleted() {
    SetPriority(vCamRV, 0);
    SetHudOpacity(UIIngame, 1.0f);
}

}  // namespace game
