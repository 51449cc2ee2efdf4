// The game controller's HUD counters, window routing and accessory offers,
// and the small plumbing through which it touches UI and camera objects.
#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

namespace {
constexpr float kDrainSeconds = 0.7f;
constexpr float kBagPulseSeconds = 0.5f;
// The gift starts at 50 and grows by 20 with each accessory taken: 50, 70, 90, 110, 130, then 150
// from the sixth on.
constexpr int kMaxGiftCoins = 150;
constexpr int kGiftCoinsStep = 20;
constexpr float kGiftDelay = 0.5f;  // seconds from taking an accessory to its gift's burst
}  // namespace

// ---- plumbing ------------------------------------------------------------

void GameController::SetLabel(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (auto* t = label.Get()) t->SetText(value);
}

void GameController::SetLabelColor(const engine::Ref<engine::Text>& label, const glm::vec4& color) {
    if (auto* t = label.Get()) t->color = color;
}

// Only the opacity changes; the HUD objects stay active, so their counters go on being updated
// while hidden.
void GameController::SetHudOpacity(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (auto* g = group.Get()) g->alpha = alpha;
}

void GameController::SetPriority(const engine::Ref<engine::VirtualCamera>& cam, int priority) {
    if (auto* c = cam.Get()) c->priority = priority;
}

// A missing camera reads as 0, which differs from the ad-break priority, so ShowIS does not take
// it for a running ad break.
int GameController::GetPriority(const engine::Ref<engine::VirtualCamera>& cam) {
    auto* c = cam.Get();
    return c ? c->priority : 0;
}

// The offer camera both follows and looks at what is offered.
void GameController::SetFollow(const engine::Ref<engine::VirtualCamera>& cam, engine::Transform* target) {
    auto* c = cam.Get();
    if (!c) return;
    // A null target clears both references, so the camera does not hold on to the previous offer.
    c->follow = target ? engine::Ref<engine::GameObject>(&target->gameObject()) : nullptr;
    c->lookAt = c->follow;
}

void GameController::FindMainCamera() { mainCamera = engine::Camera::main(); }

// Climbs two levels up from the label and gives null if the label or either parent is missing.
engine::GameObject* GameController::Grandparent(const engine::Ref<engine::Text>& label) {
    auto* t = label.Get();
    if (!t) return nullptr;
    engine::Transform* p = t->transform().parent();
    p = p ? p->parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

// ---- counters ------------------------------------------------------------

void GameController::UpdateTexts() {
    SetLabel(textCoins, std::to_string(coins));
    SetLabel(textTrash, std::to_string(trash) + "/" + std::to_string(maxTrash));
    // The table holds member pointers, so one loop serves the materials and their toys; a new row
    // needs no code here.
    for (const Material& m : Materials()) {
        SetLabel(this->*m.label, std::to_string(this->*m.count));
        SetLabel(this->*m.toyLabel, std::to_string(this->*m.toyCount));
    }
    UpdateUIItems();
    // A load above the limit, as after a smaller maxTrash, is coloured as full too.
    SetBagColors(trash >= maxTrash);
}

// Runs at each refresh of the texts, so it must bear repeated calls: _swapColor remembers whether
// the pulse is running, and it is started or stopped only when the state changes.
void GameController::SetBagColors(bool full) {
    auto color = [](const std::vector<glm::vec4>& list, size_t i) {
        // A colour list left short by content falls back to white instead of reading past its end.
        return i < list.size() ? list[i] : glm::vec4(1.0f);
    };
    if (!full) {
        // The pulse has to stop before the resting colour is written, or its next step would paint
        // over it.
        if (_swapColor) StopBagColorPulse();
        if (auto* img = trashBgImage.Get()) img->color = color(trashImageStatusColors, 0);
        SetLabelColor(textTrash, color(trashTextStatusColors, 0));
        return;
    }
    if (!_swapColor) StartBagColorPulse();
    SetLabelColor(textTrash, color(trashTextStatusColors, 1));
}

void GameController::StartBagColorPulse() {
    // Set even when there is no image, which keeps later refreshes from trying to start the pulse
    // again.
    _swapColor = true;
    auto* img = trashBgImage.Get();
    if (!img) return;
    glm::vec4 from = img->color;
    // Without a second colour both ends are the same, so the pulse runs but shows no change.
    glm::vec4 to = trashImageStatusColors.size() > 1 ? trashImageStatusColors[1] : from;
    engine::Ref<engine::Image> target(img);
    // The pulse colours the background and its child images alike.
    engine::Tween::Value(0.0f, 1.0f, kBagPulseSeconds,
                         [target, from, to](float t) {
                             // The image is looked up anew at each step, because the tween loops
                             // without end and the image may be gone before it is killed.
                             auto* bg = target.Get();
                             if (!bg) return;
                             glm::vec4 c = from + (to - from) * t;
                             bg->color = c;
                             for (auto* child : bg->gameObject().GetComponentsInChildren<engine::Image>())
                                 if (child != bg) child->color = c;
                         })
        .SetTarget(img->gameObject())
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameController::StopBagColorPulse() {
    _swapColor = false;
    auto* img = trashBgImage.Get();
    if (!img) return;
    // Kills by the same game object the pulse was given as its target; the two must stay matched.
    // The background keeps its last pulse colour until SetBagColors writes the resting one.
    engine::Tween::Kill(img->gameObject());
    for (auto* child : img->gameObject().GetComponentsInChildren<engine::Image>())
        if (child != img) {
            child->color = glm::vec4(1.0f);
            break;
        }
}

void GameController::UpdateUIItems() {
    // A box shows while its count is not zero; a count that has just dropped
    // to zero runs down on screen before its box goes.
    auto show = [this](engine::Ref<engine::Text>& label, engine::Ref<engine::GameObject>& box, int count, int& last) {
        // With a last count of 5, a new count of 3 is shown at once, while 0 starts the run-down
        // from 5. When both are 0 the box is simply hidden.
        if (count != 0 || last <= 0) {
            if (auto* b = box.Get()) b->SetActive(count != 0);
            SetLabel(label, std::to_string(count));
        } else {
            DrainCounter(label, box, last);
        }
        // Stored in both cases, so the next refresh sees 0 as the last count and does not start
        // the run-down a second time.
        last = count;
    };
    for (const Material& m : Materials()) show(this->*m.label, this->*m.box, this->*m.count, this->*m.lastCount);
    for (const Material& m : Materials())
        show(this->*m.toyLabel, this->*m.toyBox, this->*m.toyCount, this->*m.lastToyCount);
}

// The references are taken by value because the callbacks run long after this method has returned.
void GameController::DrainCounter(engine::Ref<engine::Text> label, engine::Ref<engine::GameObject> box, int from) {
    // The number runs down to zero with a buzz a frame, then the box goes.
    auto& tween = engine::Tween::Value(static_cast<float>(from), 0.0f, kDrainSeconds, [label](float v) {
        // The cast drops the fraction, so a run from 5 shows 4 as soon as it starts moving and
        // reaches 0 once the value falls below 1.
        SetLabel(label, std::to_string(static_cast<int>(v)));
        engine::Haptics::Light();
    });
    tween.SetTarget(*this).OnComplete([box]() {
        if (auto* b = box.Get()) b->SetActive(false);
    });
}

// ---- window routing ------------------------------------------------------

void GameController::OnShowUI(GameUI ui, int idUI) {
    // The sound plays before the window is chosen, so it is also heard for a request that opens
    // nothing.
    if (auto* s = SFXManager::Instance) s->PlayPopup();
    const engine::Template* window = nullptr;
    const char* field = nullptr;
    switch (ui) {
        case GameUI::PlayerUI:
            SetPriority(vCamUpgrades, kUpgradesCameraPriority);
            window = &UIPlayer, field = "GameController.UIPlayer";
            break;
        case GameUI::MachineCoins:
            // Machine 0 opens its window only once the tutorial is completed; before that, or for
            // an unknown id, the method leaves without touching currentOpenUI.
            if (idUI == 2)
                window = &UICoinMachine2, field = "GameController.UICoinMachine2";
            else if (idUI == 1)
                window = &UICoinMachine1, field = "GameController.UICoinMachine1";
            else if (idUI == 0 && tutorialStatus == -1)
                window = &UICoinMachine0, field = "GameController.UICoinMachine0";
            else
                return;
            break;
        default: return;
    }
    // Remembered so that ShowIS can destroy the window before an ad. If no template was given, the
    // earlier value stays.
    if (engine::GameObject* opened = world().InstantiateIfGiven(*window, field)) currentOpenUI = opened;
}

void GameController::OnHideUI(GameUI ui, int idUI) {
    // Lowers the upgrades camera whichever kind of window is closing, as long as one is recorded
    // as open.
    if (currentOpenUI) SetPriority(vCamUpgrades, 0);
    switch (ui) {
        case GameUI::PlayerUI:
        case GameUI::MachineCoins:
        case GameUI::BurnMachine:
            SetPriority(vCamUpgrades, 0);
            // Closing a window is a moment for an interstitial. ShowIS itself decides whether one
            // runs; if it does, it also destroys the window still held in currentOpenUI.
            ShowIS();
            break;
        // Closing the description window brings no ad.
        case GameUI::MachineCoinsDesc: break;
        default: ShowIS(); break;
    }
}

// ---- accessory offers ----------------------------------------------------

engine::GameObject* GameController::OpenOffer(const engine::Template& popup, std::string_view what,
                                              engine::Transform* target) {
    // Shared by toy and accessory offers. OnToyIsTaken and OnAccesoryIsTaken put the HUD and
    // camera back, so an offer must end in one of them, whatever the player chose.
    SetHudOpacity(UIIngame, 0.0f);
    // Aimed before its priority goes up, so the camera does not take over while still turned to
    // the last offer. The result below can be null, and both callers check it.
    SetFollow(vCamAccesory, target);
    SetPriority(vCamAccesory, kOfferCameraPriority);
    return world().InstantiateIfGiven(popup, what);
}

glm::vec3 GameController::PlayerPosition() {
    IPlayerController* p = IPlayerController::Instance;
    return p && p->PlayerTransform() ? p->PlayerTransform()->position() : glm::vec3(0.0f);
}

// The popup is found by interface, not by class: whichever of its components implements
// IAccesoryPopup is told what is on offer.
void GameController::OnAccesoryOffered(Accesories accesory, engine::Transform* target) {
    if (engine::GameObject* popup = OpenOffer(UIAccesory, "GameController.UIAccesory", target))
        for (auto& c : popup->components())
            if (auto* a = dynamic_cast<IAccesoryPopup*>(c.get())) a->SetAccesory(accesory);
}

void GameController::OnAccesoryIsTaken(Accesories accesory, bool isTaken) {
    // Done for both answers, before the choice is looked at, so declining also brings the HUD
    // back.
    SetHudOpacity(UIIngame, 1.0f);
    SetPriority(vCamAccesory, 0);
    if (!isTaken) {
        ShowIS();
        return;
    }
    StartRoutine("DelayAddCoins", DelayAddCoins(incrementalGiftCoins, kGiftDelay));
    // Raised after the routine has received the old amount, so the first accessory pays 50 and the
    // next 70.
    incrementalGiftCoins = std::min(incrementalGiftCoins + kGiftCoinsStep, kMaxGiftCoins);
    // ChangeCostume takes no arguments, so the costume fields must hold the new choice before it
    // is called.
    ApplyAccesory(accesory);
    if (auto* p = IPlayerController::Instance) p->ChangeCostume();
}

// Writes the choice into the costume or vehicle fields. The named cases come first; hats and
// glasses that follow the enum's order are worked out below, and a value matching neither changes
// nothing.
void GameController::ApplyAccesory(Accesories a) {
    int v = static_cast<int>(a);
    // Lending replaces the vehicle and restarts the clock instead of adding to it: a scooter taken
    // with 10 seconds of skateboard left runs for 40, not 50.
    auto lend = [this](int vehicle, float seconds, bool retake) {
        playerVehicle = vehicle;
        counterTempVehicle = seconds;
        isTempVehicleEnabled = true;
        isTempVehicleRetake = retake;
    };
    switch (a) {
        case Accesories::OrangeHat: playerHat = 1; return;
        case Accesories::GreenBackpack: playerBag = 1; return;
        case Accesories::TurtleBackpack: playerBag = 2; return;
        case Accesories::PinkTrashBag: playerBag = 0; return;
        case Accesories::VestYellow: playerCloth = 1; return;
        case Accesories::Skate: lend(1, kVehicleSeconds, false); return;
        case Accesories::Scooter: lend(2, kVehicleSeconds, false); return;
        case Accesories::SkateRetake: lend(1, kRetakeVehicleSeconds, true); return;
        case Accesories::ScooterRetake: lend(2, kRetakeVehicleSeconds, true); return;
        default: break;
    }
    // Relies on the hats standing together in the enum, and the glasses likewise. HatBeer becomes
    // 2 and the next hat 3, since 1 is the orange hat; Glass3D becomes 1. Reordering the enum
    // would change what these numbers mean.
    if (a >= Accesories::HatBeer && a <= Accesories::HatWizard)
        playerHat = 2 + (v - static_cast<int>(Accesories::HatBeer));
    else if (a >= Accesories::Glass3D && a <= Accesories::GlassSpiral)
        playerGlass = 1 + (v - static_cast<int>(Accesories::Glass3D));
}

}  // namespace game
