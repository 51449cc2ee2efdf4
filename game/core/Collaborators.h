// What the game controller asks of the components it drives but does not own:
// the player character, the joystick, the ad manager, the unlockables and the
// popups it opens. Each real component implements its interface and registers
// itself as the instance; until one exists, the controller skips the call.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/ISaveable.h"
#include "game/core/Vocabulary.h"

namespace game {

class IPlayerController {
public:
    static inline IPlayerController* Instance = nullptr;
    virtual ~IPlayerController() = default;
    virtual void ChangeCostume() = 0;
    virtual void CharacterUpgrade() = 0;
    virtual void BagGetsFull() = 0;
    virtual void DisposalDancing() = 0;
    virtual engine::GameObject* bag() = 0;         // the backpack that swells
    virtual engine::GameObject* bagSpecial() = 0;  // the mesh whose first blend shape fills
    virtual engine::Transform* dummyTop() = 0;     // the point the offer camera looks at
    virtual engine::Transform* PlayerTransform() = 0;
};

class IJoystick {
public:
    static inline IJoystick* Instance = nullptr;
    virtual ~IJoystick() = default;
    virtual void ShowJoystick() = 0;
};

class IAdsManager {
public:
    static inline IAdsManager* Instance = nullptr;
    virtual ~IAdsManager() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded(std::string_view placementID) = 0;
};

// An unlockable piece of the town, found by the "Unlockable" tag.
class IUnlockeable : public ISaveable {
public:
    virtual void Unlock() = 0;
    virtual bool IsUnlocked() const = 0;
};

// Popups the controller opens from its templates.
class IToyOfferPopup {
public:
    virtual ~IToyOfferPopup() = default;
    virtual void InitOffer(ToyType toyType) = 0;
};
class IToyIconGroup {
public:
    virtual ~IToyIconGroup() = default;
    virtual void Initialize(int quantity, ToyType toyType) = 0;
};
class IAccesoryPopup {
public:
    virtual ~IAccesoryPopup() = default;
    virtual void SetAccesory(Accesories accesory) = 0;
};
// A worker who can be hired from the hire button of his offer popup.
class IHireableWorker {
public:
    virtual ~IHireableWorker() = default;
    virtual void HireWorker() = 0;
};
class IMessagePopup {
public:
    virtual ~IMessagePopup() = default;
    // `worker`: the worker whose offer this is (the worker variant only); it
    // must also be an IHireableWorker.
    virtual void InitPopup(int avatar, int background, std::string_view text, PopupType type, float duration,
                           GameEvents destroyEvent, float delay, engine::Component* worker = nullptr) = 0;
};

// The developer's free recording camera.
class IDebugCreativeCam {
public:
    static inline IDebugCreativeCam* Instance = nullptr;
    virtual ~IDebugCreativeCam() = default;
    virtual void ResetCam() = 0;
};

}  // namespace game
