// The character the player steers: its animation parameters (walking, riding,
// the unloading dances, the upgrade cheer), the costume pieces chosen in the
// game state, the bag-full and upgrade effects, the vacuum's suction object,
// and handing a full backpack to an idle hired worker.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/Collaborators.h"
#include "game/economy/IDancingPlayer.h"
#include "game/player/TrashCollaborators.h"

namespace game {

// What the character asks of a hired worker (the worker component implements
// it and adds itself with PlayerController::AddWorker when hired).
class IHiredWorker {
public:
    virtual ~IHiredWorker() = default;
    virtual bool IsAvailable() const = 0;
    // Takes the player's whole load of normal trash.
    virtual void GiveBag() = 0;
};

class PlayerController : public engine::Component,
                         public IPlayerController,
                         public IPlayerMotion,
                         public IDancingPlayer {
public:
    static inline PlayerController* Instance = nullptr;

    // Speed bonus while any vehicle is worn, world units per second.
    static constexpr float kVehicleExtraSpeed = 1.5f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> bagObject;         // scaled with the cargo
    engine::Ref<engine::GameObject> particle;          // the suction effect, shown while the vacuum runs
    engine::Ref<engine::GameObject> bagSpecialObject;  // carries the blend shape that swells
    bool isMoving = false;  // held longer than the joystick's delay; trash is pulled only then
    float extraSpeed = 0.0f;
    // Costume variants per slot; the game state's slot value picks the one shown.
    std::vector<engine::Ref<engine::GameObject>> hatList, bagList, glassList, clothList, vehiclesList, headList;
    engine::Ref<engine::ParticleSystem> fxBagFull;
    engine::Ref<engine::ParticleSystem> fxUpgraded;
    engine::Ref<engine::GameObject> dummyTopObject;  // above the head, for the offer camera
    // The ride parameter per vehicle index; 0 is on foot.
    std::array<std::string, 5> listAnimatorParams{"walk", "skate", "monopatin", "vehicle", "hoverboard"};
    std::vector<engine::Ref<engine::Component>> workers;  // each an IHiredWorker
    bool isDancing = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetMovingCharacter(bool moving);
    void StopDancing() override;
    void DisposalDancing() override;
    void BagGetsFull() override;
    void CharacterUpgrade() override;
    void ActivateParticles();
    void DeactivateParticles();
    void ChangeCostume() override;
    int GetHatsCount() const { return static_cast<int>(hatList.size()); }
    int GetGlassesCount() const { return static_cast<int>(glassList.size()); }
    int GetClothCount() const { return static_cast<int>(clothList.size()); }
    int GetBagCount() const { return static_cast<int>(bagList.size()); }
    // `worker` must also be an IHiredWorker; a second add of the same one is ignored.
    void AddWorker(engine::Component& worker);

    engine::GameObject* bag() override { return bagObject.Get(); }
    engine::GameObject* bagSpecial() override { return bagSpecialObject.Get(); }
    engine::Transform* dummyTop() override;
    engine::Transform* PlayerTransform() override { return &transform(); }
    bool IsMoving() const override { return isMoving; }

private:
    void ChangeHat();
    void ChangeBag();
    void ChangeGlass();
    void ChangeCloth();
    void ChangeVehicle();
    void ChangeHead();
    void ResetAnimator();
    // Hides every entry, then shows entry `index`; an index without an entry
    // (a save from another version) leaves the slot empty, with one log line.
    void ShowOnly(std::vector<engine::Ref<engine::GameObject>>& list, int index, const char* slot);
    void SetBool(const std::string& name, bool value);
};

}  // namespace game
