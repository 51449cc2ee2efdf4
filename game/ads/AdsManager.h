// The one place where the game talks to the ad network: starts it, keeps an
// interstitial and a rewarded video loaded, decides when an interstitial may
// show, shows rewarded videos for named placements and tells the event hub
// how they ended, shows and hides the banner, and reports every ad to analytics.
// One per app run; it survives scene loads and a second copy destroys itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/services/AdNetwork.h"
#include "game/core/Collaborators.h"

namespace game {

class AdsManager : public engine::Component, public IAdsManager {
public:
    static inline AdsManager* Instance = nullptr;

    // Seconds before a failed load is asked again.
    static constexpr float kInterstitialRetrySeconds = 15.0f;
    static constexpr float kRewardedRetrySeconds = 20.0f;
    // Wait before the first interstitial of a run: the very first run of an install, and every later one.
    static constexpr float kFirstRunTimer = 120.0f;
    static constexpr float kLaterRunTimer = 90.0f;
    static constexpr float kCooldownStep = 5.0f;
    // ISTimer when a rewarded video grants its reward; the close that follows sets the full cooldown.
    static constexpr float kRewardEarnedTimer = 80.0f;

    bool isRewarded = false;
    float ISCooldownTime = 90.0f;
    float ISCooldownTimeMax = 100.0f;
    float ISTimer = 40.0f;
    int firstTimeAds = 0;
    std::string currentRVPlacement;
    std::shared_ptr<engine::BannerView> bannerAdView, standardBannerAdView, largeBannerAdView, IABBannerAdView,
        smartBannerAdView, adaptiveBannerAdView;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations ----
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedReady() override;
    void ShowRewarded(std::string_view placementID) override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial();
    void LoadRewardedAd();

    // ---- the lower layer ----
    void InitializeBannerAds() { InitializeBannerAdsV2(); }
    void InitializeInterstitialAds() { InitializeInterstitialAdsV2(); }
    void InitializeRewardedAds() { InitializeRewardedAdsV2(); }
    void InitializeBannerAdsV2();
    void InitializeInterstitialAdsV2();
    void InitializeRewardedAdsV2();
    // "standard" 0, "large" 1, "IAB" 2, "smart" 3, "adaptive" 4; anything else 0.
    static int BannerTypeOf(std::string_view bannerType);
    void ShowBannerAds(std::string_view bannerType = {}) { ShowBannerAdsV2(BannerTypeOf(bannerType)); }
    void ShowBannerAdsV2(int type);
    void HideAllBannerAds() { HideAllBannerAdsV2(); }
    void HideAllBannerAdsV2();
    void ShowInterstitialAds() { ShowInterstitialAdsV2(""); }
    void ShowInterstitialAdsV2(std::string_view adPlacement);
    void ShowRewardedAdsV2(std::string_view adPlacement);

private:
    engine::AdNetwork& Network() const { return engine::AdNetwork::Of(world()); }
    void OnSdkInitialized(bool success, const engine::AdError& error);

    void OnBannerAdLoadedEvent(engine::BannerView& adView);
    void OnBannerAdFailedToLoadEvent(engine::BannerView& adView, const engine::AdError& adError);
    void OnBannerAdOpenedEvent(engine::BannerView& adView);
    void OnBannerAdFailedToOpenEvent(engine::BannerView& adView, const engine::AdError& adError);
    void OnBannerAdClosedEvent(engine::BannerView& adView);

    void OnInterstitialAdLoadedEvent(const engine::AdInfo& ad);
    void OnInterstitialAdLoadFailedEvent(const engine::AdInfo& ad, const engine::AdError& adError);
    void OnInterstitialAdOpenedEvent(const engine::AdInfo& ad);
    void OnInterstitialAdOpenFailedEvent(const engine::AdInfo& ad, const engine::AdError& adError);
    void OnInterstitialAdClosedEvent(const engine::AdInfo& ad);

    void OnRewardAdLoadedEvent(const engine::AdInfo& ad);
    void OnRewardAdLoadFailedEvent(const engine::AdInfo& ad, const engine::AdError& adError);
    void OnRewardAdOpenedEvent(const engine::AdInfo& ad);
    void OnRewardAdOpenFailedEvent(const engine::AdInfo& ad, const engine::AdError& adError);
    void OnRewardAdClosedEvent(const engine::AdInfo& ad);
    void OnRewardAdEarnedEvent(const engine::AdInfo& ad);
};

}  // namespace game
