/*
 * Keeps two things apart: isBagFull says that the bag-full spell is on, while the container's
 * active state says whether the sign can be seen just now. The BagFull event begins the spell, and
 * Update ends it by asking the controller each frame. In between, the panel and accessory handlers
 * only hide or show the sign and leave isBagFull alone, which is how it knows to come back.
 */
#include "game/ui/UIBagFull.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void UIBagFull::Start() {
    if (auto* hub = EventsManager::Instance) {
        hub->ActionGameEvent.Subscribe(this, &UIBagFull::OnGameEvent);
        hub->ActionAccesoryOffered.Subscribe(this, &UIBagFull::OnAccesory);
        hub->ActionAccesoryIsTaken.Subscribe(this, &UIBagFull::OnIsTaken);
        hub->ActionShowUI.Subscribe(this, &UIBagFull::OnShowUI);
        hub->ActionHideUI.Subscribe(this, &UIBagFull::OnHideUI);
        _subscribed = true;
    }
    // Must be read before any pulse runs, or a half-grown scale would become the resting one.
    if (engine::GameObject* c = container.Get()) defaultScale = c->transform().localScale();
    Show(false);
}

void UIBagFull::OnDestroy() {
    // Nothing was subscribed if there was no hub at Start; the hub may also have gone since.
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) {
        hub->ActionGameEvent.Unsubscribe(this, &UIBagFull::OnGameEvent);
        hub->ActionAccesoryOffered.Unsubscribe(this, &UIBagFull::OnAccesory);
        hub->ActionAccesoryIsTaken.Unsubscribe(this, &UIBagFull::OnIsTaken);
        hub->ActionShowUI.Unsubscribe(this, &UIBagFull::OnShowUI);
        hub->ActionHideUI.Unsubscribe(this, &UIBagFull::OnHideUI);
    }
}

void UIBagFull::Update() {
    if (!isBagFull) return;
    GameController* gc = GameController::Instance;
    // A missing controller counts as not full and ends the spell.
    if (gc && gc->IsBagFull()) return;
    isBagFull = false;
    StopPulse(defaultScale);
    Show(false);
}

void UIBagFull::OnGameEvent(GameEvents gameEvents) {
    // A repeated event during the spell is ignored, so it cannot bring the sign up over an open
    // panel.
    if (gameEvents != GameEvents::BagFull || isBagFull) return;
    Show(true);
    isBagFull = true;
    StartPulse();
}

// A panel takes the screen. The sign rests at scale 1 on every axis here,
// not at its found scale: the game has always done so.
void UIBagFull::OnShowUI(GameUI, int) {
    if (!isBagFull) return;
    StopPulse(glm::vec3(1.0f));
    Show(false);
}

void UIBagFull::OnHideUI(GameUI, int) {
    // Panels also close while the bag has room; without this test each closing would show the
    // sign.
    if (!isBagFull) return;
    Show(true);
    StartPulse();
}

void UIBagFull::OnAccesory(Accesories, engine::Transform*) {
    if (!isBagFull) return;
    StopPulse(defaultScale);
    Show(false);
}

void UIBagFull::OnIsTaken(Accesories, bool) {
    if (!isBagFull) return;
    Show(true);
    StartPulse();
}

void UIBagFull::Show(bool shown) {
    if (engine::GameObject* c = container.Get()) c->SetActive(shown);
}

void UIBagFull::StartPulse() {
    engine::GameObject* c = container.Get();
    if (!c) return;
    engine::Tween::Kill(*c);  // one pulse at a time, however often a panel closes
    // The target is built from x alone and used on all three axes: a resting x of 1 pulses up to
    // 1.1. The loop has no end, so the link ties its life to this component.
    engine::Tween::Scale(*c, glm::vec3(defaultScale.x + kPulseGrowth), kPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*this);
}

void UIBagFull::StopPulse(const glm::vec3& scale) {
    engine::GameObject* c = container.Get();
    if (!c) return;
    // The tween goes first, since a live one would write over the scale set next.
    engine::Tween::Kill(*c);
    c->transform().SetLocalScale(scale);
}

}  // namespace game
