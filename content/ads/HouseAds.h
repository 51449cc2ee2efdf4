// The ads the town shows itself: a full-screen interstitial with a countdown
// and a close button, a rewarded video that counts down to its reward, and
// banners of every size at their place on the screen. The ad network calls
// this presenter; the app hands it over with AdNetwork::SetPresenter.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/services/AdNetwork.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace content {

class HouseAds : public engine::AdPresenter {
public:
    // Above every game canvas: the banners, and the full-screen ads above those.
    static constexpr int kBannerSortingOrder = 900;
    static constexpr int kFullScreenSortingOrder = 1000;

    void PresentFullScreen(engine::World& world, const engine::ShowingAd& ad) override;
    void DismissFullScreen(engine::World& world, uint64_t adId) override;
    void ShowBanner(engine::World& world, const engine::BannerView& view) override;
    void HideBanner(engine::World& world, const engine::BannerView& view) override;

private:
    std::map<uint64_t, engine::Ref<engine::GameObject>> _fullScreen;
    std::map<int, engine::Ref<engine::GameObject>> _banners;
};

// Keeps a full-screen house ad's countdown and close button in step with the
// network's ad on screen.
class HouseAdOverlay : public engine::Component {
public:
    uint64_t adId = 0;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> bar;  // fills over the countdown, full once it is over
    float totalSeconds = 0.0f;       // the countdown's length when the ad came up
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Button> button;

    void Update() override;
};

}  // namespace content
