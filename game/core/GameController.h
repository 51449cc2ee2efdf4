// The one holder of the player's state while the town is played: purse,
// cargo, upgrade levels, costume, tutorial step, settings and play time. Every
// other component reads it through Instance and changes it through its
// operations or through the event hub.
//
// [SECTION] fields                 (declaration order = the game's own order)
// [SECTION] lifecycle              Awake, Start, Update, OnApplicationFocus (GameController.cpp)
// [SECTION] accessors and developer operations                            (GameController.cpp)
// [SECTION] upgrades               levels, prices, the four buy operations (GameController.cpp)
// [SECTION] save file              ISaveable; the fields in SavedFields.h  (GameControllerSave.cpp)
// [SECTION] cargo and coins        per material through Materials.h      (GameControllerCargo.cpp)
// [SECTION] tutorial and progression                                      (GameControllerTutorial.cpp)
// [SECTION] HUD and window routing                                        (GameControllerHud.cpp)
// [SECTION] start-up services and ads                                     (GameControllerAds.cpp)
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/World.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/Collaborators.h"
#include "game/core/GameData.h"
#include "game/core/GameEconomy.h"
#include "game/core/ISaveable.h"
#include "game/core/SaveData.h"
#include "game/core/Upgrades.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Text;
class Image;
class CanvasGroup;
class VirtualCamera;
class Camera;
}  // namespace engine

namespace game {

class GameController : public engine::Component, public ISaveable {
public:
    using UnlockableNames = game::UnlockableNames;
    using UpdateType = game::UpdateType;
    using GameUI = game::GameUI;
    using Accesories = game::Accesories;
    using GarbageType = game::GarbageType;
    using ToyType = game::ToyType;
    using GameEvents = game::GameEvents;

    static inline GameController* Instance = nullptr;

    // Seconds a lent vehicle runs, and the camera priorities of the offers,
    // the upgrades panel and the ad break (gameplay camera lies between).
    static constexpr float kVehicleSeconds = 40.0f;
    static constexpr float kRetakeVehicleSeconds = 120.0f;
    static constexpr int kOfferCameraPriority = 150;
    static constexpr int kUpgradesCameraPriority = 20;
    static constexpr int kAdBreakCameraPriority = 2;
    static constexpr int kMaxLevelIS = 9;

    // ---- [SECTION] fields ------------------------------------------------
    engine::Ref<engine::VirtualCamera> vCamRV;        // raised while an interstitial shows
    engine::Ref<engine::VirtualCamera> vCamAccesory;  // close-up of accessory and toy offers
    engine::Ref<engine::VirtualCamera> vCamUpgrades;  // while the upgrades panel is open
    engine::Ref<engine::CanvasGroup> UIIngame;        // the whole HUD
    std::vector<Upgrades> upgradeDataRun, upgradeDataBackpack, upgradeDataVacuum, upgradeDataCoinMachine;
    bool isAdEnable = true;
    int levelSpeed = 0;
    int levelVacuum = 5;
    int levelBackpack = 0;
    std::array<int, 2> levelMachine{0, 0};  // coin machines 0 and 1
    int levelMachineC = 0;                  // coin machine 2
    int levelBurnMachine = 0;
    int maxTrash = 80;
    int coins = 0;
    int totalCoins = 0;  // earned in this run only
    int trash = 0;
    int metal = 0, papel = 0, plastico = 0, organico = 0;
    int toyRobot = 0, toyCat = 0, toyCactus = 0, toyDragon = 0;
    bool isSoundOn = true;
    int playerHat = 0, playerBag = 0, playerGlass = 0, playerCloth = 0, playerHead = 0, playerBody = 0;
    int playerVehicle = 0;  // 0 on foot, 1 skateboard, 2 scooter
    int helperCoinMachineCont = 0;
    int tutorialStatus = 0;  // -1 = completed
    int incrementalGiftCoins = 50;
    int staticUnlockIDCount = 0;
    engine::Ref<engine::Text> textCoins, textTrash, textMetal, textPapel, textPlastico, textOrganico;
    engine::Ref<engine::Text> textToyRobot, textToyCat, textToyCactus, textToyDragon;
    engine::Ref<engine::Image> trashBgImage;
    std::vector<glm::vec4> trashImageStatusColors, trashTextStatusColors;  // [0] not full, [1] full
    engine::AnimationCurve trashMoveCurve, trashScaleCurve;
    std::vector<engine::Template> garbageMetalTemplates, garbageOrganicTemplates, garbagePlasticTemplates,
        garbagePaperTemplates;
    engine::Template itemCoinTemplate;
    engine::Template itemToyGroupTemplate;
    std::vector<engine::Ref<engine::Component>> listUnlockeables;  // each an IUnlockeable
    std::vector<engine::Ref<engine::GameObject>> unlockableGO;
    engine::Template UIPlayer;
    engine::Template UICoinMachine0, UICoinMachine1, UICoinMachine2;
    engine::Template UITimingRV;
    engine::Template UIMessage;
    engine::Ref<engine::GameObject> TutorialPoints;  // child i: the target of tutorial step i
    engine::Template UIAccesory;
    engine::Template UIToy;
    engine::Template UIConfig;
    engine::Template UIMessageWorker;
    engine::Template UIAccesoryRetake;
    engine::Ref<engine::GameObject> uiMetalCont, uiPapelCont, uiPlasticoCont, uiOrganicoCont;
    engine::Ref<engine::GameObject> uiToyRobotCont, uiToyCatCont, uiToyCactusCont, uiToyDragonCont;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> currentOpenUI;
    int playTime = 0;              // seconds over all runs
    float playTimeCounter = 1.0f;  // seconds until the next whole second counts
    int sessionTime = 0;           // seconds in this run
    bool hasShownRatePopup = false;
    GameData _gameData;
    GameEconomy _gameEconomy;
    bool configHaptics = true;
    bool configJoystick = true;
    bool configAntiAliasing = false;
    int levelIS = 0;
    float counterTempVehicle = 0.0f;
    bool isTempVehicleEnabled = false;
    engine::Template FXExplosion;
    std::string SFXGarbageCollect;  // a sound nothing plays
    bool isTempVehicleRetake = false;
    int coinMultiplier = 1;
    int _areaFoundCount = 0;
    bool isScaling = false;
    bool _swapColor = false;
    int lastMetalCont = 0, lastPapelCont = 0, lastPlasticoCont = 0, lastOrganicoCont = 0;
    int lastToyRobotCont = 0, lastToyCatCont = 0, lastToyCactusCont = 0, lastToyDragonCont = 0;
    int progressionEventState = 0;
    int retentionPlayTime = 0;
    bool canVacuum = true;
    int ratsCaught = 0;  // this run only, for the run summary

    // ---- [SECTION] lifecycle ---------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // ---- [SECTION] accessors and developer operations --------------------
    int GetLevelMachine(int id) const;
    void IncLevelMachine(int id);
    // A random pile of that material, empty when content gave none.
    engine::Template GetGarbageTemplate(GarbageType kind) const;
    engine::Template GetMetalTemplate() const;
    engine::Template GetOrganicTemplate() const;
    engine::Template GetPlasticTemplate() const;
    engine::Template GetPaperTemplate() const;
    const engine::AnimationCurve& GetTrashMoveCurve() const { return trashMoveCurve; }
    const engine::AnimationCurve& GetTrashScaleCurve() const { return trashScaleCurve; }
    int GetCoins() const { return coins; }
    int GetTrash() const { return trash; }
    int GetMetal() const { return metal; }
    int GetPapel() const { return papel; }
    int GetPlastico() const { return plastico; }
    int GetOrganico() const { return organico; }
    int GetToysRobot() const { return toyRobot; }
    int GetToysCactus() const { return toyCactus; }
    int GetToysLuckyCat() const { return toyCat; }
    int GetToysDragon() const { return toyDragon; }
    const engine::Template& GetItemCoinTemplate() const { return itemCoinTemplate; }
    const engine::Template& GetItemToyGroupTemplate() const { return itemToyGroupTemplate; }
    const engine::Template& GetUIMessage() const { return UIMessage; }
    const engine::Template& GetUIMessageWorker() const { return UIMessageWorker; }
    void RegisterBuyOrder() { ++staticUnlockIDCount; }
    void DebugUnlockAll();
    // Resets the levels and the costume, deletes the save and loads the play
    // scene anew at the end of the frame. Until then nothing more is saved
    // and nothing more is bought (see IsResettingData).
    void DebugDeleteFile();
    void DebugEmptyTrash();
    // True from "Reset ALL Data" until the scene is gone: whatever this scene
    // still does is thrown away, so it must not reach the disk or the books.
    bool IsResettingData() const { return _resettingData; }
    IUnlockeable* GetUnlockeable(size_t i) const;
    int UnlockedCount() const;

    // ---- [SECTION] upgrades ----------------------------------------------
    int GetMaxLevelSpeed() const { return static_cast<int>(upgradeDataRun.size()); }
    int GetMaxLevelVacuum() const { return static_cast<int>(upgradeDataVacuum.size()); }
    int GetMaxLevelBackpack() const { return static_cast<int>(upgradeDataBackpack.size()); }
    int GetMaxLevelMachine() const { return static_cast<int>(upgradeDataCoinMachine.size()); }
    Upgrades GetCurrentUpgradeRun() const;
    Upgrades GetCurrentUpgradeVacuum() const;
    Upgrades GetCurrentUpgradeBackpack() const;
    Upgrades GetCurrentUpgradeMachine(int id) const;
    void BuyUpgradeSpeed(bool isFree);
    void BuyUpgradeVacuum(bool isFree);
    void BuyUpgradeBackpack(bool isFree);
    void BuyUpgradeMachine(int id, bool isFree);

    // ---- [SECTION] save file ---------------------------------------------
    void SaveJsonData();
    void LoadJsonData();
    void PopulateSaveData(SaveData& saveData) override;
    void LoadFromSaveData(const SaveData& saveData) override;

    // ---- [SECTION] cargo and coins ---------------------------------------
    void OnTrashCollected(TrashType trashType);
    bool IsBagFull() const { return trash == maxTrash; }
    void UpdateBagSize();
    void UnloadTrash(TrashType trashType, int value);
    void UnloadToys(TrashType trashType, int value);
    void OnCashChanged(int value);
    void PrizeCatchRats();
    void OnToyOffered(ToyType toyType, engine::Transform* target);
    void OnToyIsTaken(ToyType toyType, bool isDouble);
    engine::Routine DelayAddCoins(int quantity, float delay);
    engine::Routine AddToyCountWithDelay(ToyType toyType, int quantity);

    // ---- [SECTION] tutorial and progression ------------------------------
    void TutorialNextStep();
    void CheckTutorialCompleted();
    void OnGameEvent(GameEvents gameEvent);
    void OnAreaFound();
    int GetAreaFoundCount() const { return _areaFoundCount; }
    void CheckRetentionTime();

    // ---- [SECTION] HUD and window routing --------------------------------
    void UpdateTexts();
    void UpdateUIItems();
    void OnShowUI(GameUI ui, int idUI);
    void OnHideUI(GameUI ui, int idUI);
    void OnAccesoryOffered(Accesories accesory, engine::Transform* target);
    void OnAccesoryIsTaken(Accesories accesory, bool isTaken);

    // ---- [SECTION] start-up services and ads -----------------------------
    void CallAskRating();
    void RateGamePopup();
    void SetAntiAliasing();
    void TapConfig();
    engine::Routine RequestReview();
    engine::Routine AutoShowIS();
    void ShowIS();
    void OnRVTimerPopupCompleted();
    void OnRVIsShowingState(bool isShowing) {}
    void AddExtraTimeForForcedRv(float extraTimeInSeconds) {}

private:
    bool _resettingData = false;
    // Brings levels and counters from a damaged or hand-edited save into range.
    void ClampLoadedState();
    void BuyCharacterLevel(int& level, int maxLevel, int price, bool isFree);
    engine::Template RandomOf(const std::vector<engine::Template>& list) const;
    int& ToyCounter(ToyType toyType);
    engine::GameObject* TutorialPoint(int index) const;
    void OfferRetake(int vehicle);
    void ApplyAccesory(Accesories accesory);
    // Hides the HUD, turns the offer camera to `target` and opens the popup.
    engine::GameObject* OpenOffer(const engine::Template& popup, std::string_view what, engine::Transform* target);
    static glm::vec3 PlayerPosition();  // the origin without a player

    // HUD plumbing (GameControllerHud.cpp): the only code here that touches UI and camera types.
    static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& value);
    static void SetLabelColor(const engine::Ref<engine::Text>& label, const glm::vec4& color);
    static void SetHudOpacity(const engine::Ref<engine::CanvasGroup>& group, float alpha);
    static void SetPriority(const engine::Ref<engine::VirtualCamera>& cam, int priority);
    static int GetPriority(const engine::Ref<engine::VirtualCamera>& cam);
    static void SetFollow(const engine::Ref<engine::VirtualCamera>& cam, engine::Transform* target);
    void StartBagColorPulse();
    void StopBagColorPulse();
    void SetBagColors(bool full);
    void DrainCounter(engine::Ref<engine::Text> label, engine::Ref<engine::GameObject> box, int from);
    void FindMainCamera();
    static engine::GameObject* Grandparent(const engine::Ref<engine::Text>& label);
};

}  // namespace game
