/*
 * Tweens the frame between two anchored heights. Awake parks it at iniY and Start sends it to
 * targetY; ClickClose and OnHideUI both end in SlideOutAndDestroy, which sends it back and then
 * destroys the panel. Start's two hub subscriptions are undone together in OnDestroy, and
 * _subscribed records that they were made.
 */
#include "game/ui/UIPopupStore.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

void UIPopupStore::Awake() {
    if (auto* frame = _frameRect.Get()) frame->SetAnchoredPosition({0.0f, iniY});
}

void UIPopupStore::Start() {
    engine::Transform* parent = transform().parent();
    if (parent && GameController::Instance)
        if (auto* canvas = parent->gameObject().GetComponent<engine::Canvas>())
            canvas->worldCamera = GameController::Instance->mainCamera;
    if (auto* t = SlideTo(targetY, 0.48f)) t->SetEase(engine::Ease::OutBack);
    if (auto* hub = EventsManager::Instance) {
        _subscribed = true;
        hub->ActionISPopupReady.Subscribe(this, &UIPopupStore::ClickClose);
        hub->ActionHideUI.Subscribe(this, &UIPopupStore::OnHideUI);
    }
}

void UIPopupStore::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) {
        hub->ActionISPopupReady.Unsubscribe(this, &UIPopupStore::ClickClose);
        hub->ActionHideUI.Unsubscribe(this, &UIPopupStore::OnHideUI);
    }
}

// Gives null when there is no frame, so callers must test the result before setting an ease or a
// completion on it.
engine::Tween* UIPopupStore::SlideTo(float y, float seconds) {
    engine::RectTransform* frame = _frameRect.Get();
    if (!frame) return nullptr;
    return &engine::Tween::AnchorMoveY(*frame, y, seconds).SetLink(*this);
}

void UIPopupStore::OnHideUI(GameUI ui, int value) {
    if (ui != gameUI) return;
    // Only MachineCoins compares the id: with objectID 2, a hide for machine 3 is ignored, while
    // other windows close whatever the value.
    if (ui == GameUI::MachineCoins && value != objectID) return;
    SlideOutAndDestroy();
}

void UIPopupStore::ClickClose() {
    // Further taps, or an ad break during the slide, neither replay the sound nor restart the
    // tween.
    if (isClosing) return;
    isClosing = true;
    if (auto* s = SFXManager::Instance) s->PlayClose();
    SlideOutAndDestroy();
}

void UIPopupStore::SlideOutAndDestroy() {
    // The slide-in may still be running; the way out replaces it.
    if (auto* frame = _frameRect.Get()) engine::Tween::Kill(*frame);
    // The parent is taken as the whole panel; without one, only this object goes.
    engine::GameObject* panel = transform().parent() ? &transform().parent()->gameObject() : &gameObject();
    engine::Ref<engine::GameObject> target = panel;
    engine::Tween* t = SlideTo(iniY, 0.6f);
    // With no frame there is no slide to wait for, so the panel goes at once.
    if (!t) {
        world().Destroy(panel);
        return;
    }
    t->SetEase(engine::Ease::InBack).OnComplete([this, target] {
        if (auto* p = target.Get()) world().Destroy(p);
    });
}

}  // namespace game
