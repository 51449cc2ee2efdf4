// Small behaviours of the town's HUD that are look only and touch no rule:
//   BottomSafeArea    a rect whose bottom edge rises above a bottom ad banner
//                     while one shows, so what sits in it stays clear of it
//   CoinCounterPunch  the coin counter bumps as coins land in it and shows
//                     "+N" for the coins that landed together
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

// Runs in LateUpdate: follows the banner views of the world's ad network and
// keeps its own rectangle (stretched over its parent) out of the bottom band
// they take, plus a margin.
class BottomSafeArea : public engine::Component {
public:
    static constexpr float kMargin = 16.0f;  // canvas units between the banner and what sits above it
    void Awake() override;
    void LateUpdate() override;
    // Canvas units the visible bottom banners of `world` take from the bottom edge.
    static float BannerBand(engine::World& world);

private:
    engine::Ref<engine::RectTransform> _rect;
    float _inset = -1.0f;
};

// On the coin counter: every positive cash change bumps `icon` and adds to the
// "+N" of `gain`, which shows while coins keep landing and then fades.
class CoinCounterPunch : public engine::Component {
public:
    engine::Ref<engine::RectTransform> icon;
    engine::Ref<engine::Text> gain;
    static constexpr float kBumpScale = 1.22f;  // icon scale at the moment a coin lands
    static constexpr float kBumpSeconds = 0.18f;
    static constexpr float kGainHold = 0.7f;  // seconds "+N" stays after the last coin
    static constexpr float kGainFade = 0.35f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnCashChanged(int value);
    int shownGain() const { return _gain; }

private:
    bool _subscribed = false;
    int _gain = 0;
    float _sinceLast = 1e9f;
};

}  // namespace content
