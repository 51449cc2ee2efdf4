/*
 * Keeps a HUD rect above bottom ad banners and animates the coin counter, in two components that
 * share no state. The first polls the banners late in each frame and rewrites its rect when the
 * inset changes. The second takes cash events, which set the bump and the "+N", while its Update
 * ages and fades that text.
 */
#include "content/town/HudMotion.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/tween/Tween.h"
#include "game/events/EventsManager.h"

namespace content {

// ---- BottomSafeArea ------------------------------------------------------------

void BottomSafeArea::Awake() { _rect = gameObject().GetComponent<engine::RectTransform>(); }

// Takes the tallest visible bottom banner, not the sum, and gives 0 when none shows.
float BottomSafeArea::BannerBand(engine::World& world) {
    float band = 0.0f;
    for (const auto& view : engine::AdNetwork::Of(world).bannerViews()) {
        if (!view || view->destroyed() || !view->visible()) continue;
        if (!(view->position() & engine::kBannerBottom)) continue;
        band = std::max(band, engine::SizeOf(view->size()).height);
    }
    return band;
}

void BottomSafeArea::LateUpdate() {
    engine::RectTransform* rt = _rect.Get();
    if (!rt) return;
    float band = BannerBand(world());
    float inset = band > 0.0f ? band + kMargin : 0.0f;
    // _inset starts at -1, so the first pass writes the rect even with no banner.
    if (inset == _inset) return;
    _inset = inset;
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0.0f, -inset});
    // The rect shrinks about its centre, so half the inset moves it up and the top edge stays put:
    // a band of 50 gives inset 66 and a shift of 33.
    rt->SetAnchoredPosition({0.0f, inset * 0.5f});
}

// ---- CoinCounterPunch ------------------------------------------------------------

void CoinCounterPunch::Start() {
    if (auto* hub = game::EventsManager::Instance) {
        hub->ActionCashChanged.Subscribe(this, &CoinCounterPunch::OnCashChanged);
        _subscribed = true;
    }
    if (auto* t = gain.Get()) t->tint.w = 0.0f;
}

void CoinCounterPunch::OnDestroy() {
    if (!_subscribed) return;
    if (auto* hub = game::EventsManager::Instance)
        hub->ActionCashChanged.Unsubscribe(this, &CoinCounterPunch::OnCashChanged);
}

void CoinCounterPunch::OnCashChanged(int value) {
    if (value <= 0) return;  // spending, and the refresh change of 0
    if (auto* rt = icon.Get()) {
        // A bump still running would go on writing the scale against the new one.
        engine::Tween::Kill(rt->transform());
        rt->transform().SetLocalScale(glm::vec3(kBumpScale));
        engine::Tween::Scale(rt->transform(), 1.0f, kBumpSeconds).SetEase(engine::Ease::OutQuad);
    }
    // A change within 1.05 s of the last adds up: 5 and then 3 show "+8"; later ones start afresh.
    _gain = _sinceLast < kGainHold + kGainFade ? _gain + value : value;
    _sinceLast = 0.0f;
    if (auto* t = gain.Get()) {
        t->SetText("+" + std::to_string(_gain));
        t->tint.w = 1.0f;
    }
}

void CoinCounterPunch::Update() {
    _sinceLast += engine::Time::unscaledDeltaTime;
    engine::Text* t = gain.Get();
    if (!t || t->tint.w <= 0.0f) return;
    // Negative during the hold, which the clamp turns into full alpha; 0.875 s after the last coin
    // alpha is 0.5.
    float fade = (_sinceLast - kGainHold) / kGainFade;
    t->tint.w = std::clamp(1.0f - fade, 0.0f, 1.0f);
}

}  // namespace content
