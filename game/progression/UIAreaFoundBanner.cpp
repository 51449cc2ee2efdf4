/*
 * Listens for the area-found event from first enable to destruction and answers it with two
 * chained tweens on the banner's anchor.
 */
#include "game/progression/UIAreaFoundBanner.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

void UIAreaFoundBanner::Awake() { _rectTransform = gameObject().GetComponent<engine::RectTransform>(); }

void UIAreaFoundBanner::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    if (auto* hub = EventsManager::Instance) hub->ActionAreaFound.Subscribe(this, &UIAreaFoundBanner::OnAreaFound);
}

void UIAreaFoundBanner::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = EventsManager::Instance) hub->ActionAreaFound.Unsubscribe(this, &UIAreaFoundBanner::OnAreaFound);
}

// The second tween starts from the first one's completion: 0.4 s in, 1 s of rest, 0.4 s out, so
// about 1.8 s in all. The sound plays on arrival, and the rect is fetched again there because the
// callback runs later.
void UIAreaFoundBanner::OnAreaFound() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    engine::Tween::AnchorMoveY(*rect, 140.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(*this).OnComplete([this] {
        if (auto* s = SFXManager::Instance) s->PlayAreaFound();
        if (auto* r = _rectTransform.Get())
            engine::Tween::AnchorMoveY(*r, -200.0f, 0.4f).SetDelay(1.0f).SetEase(engine::Ease::InBack).SetLink(*this);
    });
}

}  // namespace game
