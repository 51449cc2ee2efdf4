/*
 * Runs interstitial, rewarded and banner ads on top of the engine's AdNetwork for a single
 * surviving manager. Start subscribes to the network and starts it; a successful initialization
 * then creates the banners, subscribes to both full-screen channels and requests the first ads.
 * From there the callbacks keep things going: an ad that closes or fails to open requests the next
 * one, and a failed load is retried after a delay. ISTimer, counted down in Update and reset by
 * those callbacks, decides when an interstitial may show, and results reach the game through
 * EventsManager.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/storage/SettingsStore.h"
#include "game/events/AnalyticsEvents.h"
#include "game/events/EventsManager.h"

namespace game {

using engine::AdAction;
using engine::AdType;
using engine::Log;

namespace {

// Looked up again at each use and possibly null, so callers test it before sending an event.
EventsManager* Hub() { return EventsManager::Instance; }

void Report(AdAction action, AdType type, std::string_view placement) {
    engine::Analytics::AdEvent(action, type, AnalyticsEvents::kAdNetwork, placement);
}

void SdkLog(std::string_view text) { Log::Info(std::string(engine::AdNetwork::kLogTag) + std::string(text)); }

}  // namespace

// ---- lifecycle ------------------------------------------------------------

void AdsManager::Awake() {
    // A second manager removes its own object and leaves the first in charge. Start, Update and
    // OnDestroy compare against Instance as well, so the duplicate does nothing in the meantime.
    if (Instance && Instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    IAdsManager::Instance = this;
    // A missing or zero setting means a first run, which gets its own starting timer. The flag
    // becomes 1 in memory here and reaches the settings store in Start, so later runs take the
    // other branch.
    firstTimeAds = engine::SettingsStore::GetInt("firstTimeAds", 0);
    if (firstTimeAds != 0) {
        ISTimer = kLaterRunTimer;
    } else {
        ISTimer = kFirstRunTimer;
        firstTimeAds = 1;
    }
    world().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    // Keeps a duplicate awaiting destruction from starting the network a second time.
    if (Instance != this) return;
    engine::SettingsStore::SetInt("firstTimeAds", firstTimeAds);
    engine::AdNetwork& network = Network();
    // Subscribed before network.Start, so the result is not missed even if it arrives during that
    // call.
    network.onInitialized.Subscribe(
        *this, [this](bool success, const engine::AdError& error) { OnSdkInitialized(success, error); });
    engine::AdSdkConfiguration configuration;
    configuration.userPrivacyDialogEnabled = true;
    network.Start(configuration);
}

void AdsManager::Update() {
    if (Instance != this) return;
    // Runs on below zero without a clamp; readiness tests for zero or less.
    ISTimer -= engine::Time::deltaTime;
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointers that belong to the live manager.
    if (Instance != this) return;
    Instance = nullptr;
    if (IAdsManager::Instance == this) IAdsManager::Instance = nullptr;
    // The views belong to this run of the manager; leave nothing drawn behind it.
    if (world().FindSystem<engine::AdNetwork>()) {
        for (auto* view : {&bannerAdView, &standardBannerAdView, &largeBannerAdView, &IABBannerAdView,
                           &smartBannerAdView, &adaptiveBannerAdView}) {
            if (*view) (*view)->Destroy();
            // Destroy ends the view itself; the reset then gives up this manager's share of the
            // pointer.
            view->reset();
        }
    }
}

void AdsManager::OnSdkInitialized(bool success, const engine::AdError& error) {
    // After a failure nothing is subscribed or loaded here, and the hub is not told that the ads
    // are ready.
    if (!success) return;
    InitializeBannerAdsV2();
    InitializeInterstitialAdsV2();
    InitializeRewardedAdsV2();
    // Loads come after the Initialize calls so that their loaded and failed events already have
    // listeners.
    LoadRewardedAd();
    LoadInterstitial();
    if (auto* hub = Hub()) hub->OnMaxSdkReady();
}

// ---- interstitials --------------------------------------------------------

bool AdsManager::IsInterstitialReady() { return ISTimer <= 0.0f && Network().interstitial().IsLoaded(); }

void AdsManager::ShowInterstitial() {
    Log::Info("SHOW IS");
    if (!IsInterstitialReady()) return;
    // The wait grows with each show that passes the readiness check, before it is known whether
    // the ad opens. With a cooldown of 60, a step of 30 and a maximum of 100, say, two shows give
    // 90 and then 100. The closed and open-failed handlers read the raised value.
    ISCooldownTime = std::min(ISCooldownTime + kCooldownStep, ISCooldownTimeMax);
    ShowInterstitialAds();
}

// Tests neither the timer nor whether an ad is loaded; ShowInterstitial makes both checks before
// it goes on.
void AdsManager::ShowInterstitialAdsV2(std::string_view adPlacement) {
    Log::Info("SHOW IS AD");
    Network().interstitial().Show(adPlacement);
}

void AdsManager::LoadInterstitial() { Network().interstitial().Load(); }

void AdsManager::InitializeInterstitialAdsV2() {
    engine::FullScreenChannel& ch = Network().interstitial();
    ch.onLoaded.Subscribe(*this, [this](const engine::AdInfo& ad) { OnInterstitialAdLoadedEvent(ad); });
    ch.onLoadFailed.Subscribe(
        *this, [this](const engine::AdInfo& ad, const engine::AdError& e) { OnInterstitialAdLoadFailedEvent(ad, e); });
    ch.onOpened.Subscribe(*this, [this](const engine::AdInfo& ad) { OnInterstitialAdOpenedEvent(ad); });
    ch.onOpenFailed.Subscribe(
        *this, [this](const engine::AdInfo& ad, const engine::AdError& e) { OnInterstitialAdOpenFailedEvent(ad, e); });
    ch.onClosed.Subscribe(*this, [this](const engine::AdInfo& ad) { OnInterstitialAdClosedEvent(ad); });
}

void AdsManager::OnInterstitialAdLoadedEvent(const engine::AdInfo&) {
    SdkLog("OnInterstitialAdLoadedEvent event received");
    Report(AdAction::Loaded, AdType::Interstitial, AnalyticsEvents::kInterstitialPlacement);
}

void AdsManager::OnInterstitialAdLoadFailedEvent(const engine::AdInfo&, const engine::AdError& adError) {
    SdkLog("OnInterstitialAdLoadFailedEvent event received with error: " + adError.ToString());
    // A retry that fails comes back to this handler and schedules the next, so attempts continue
    // at this interval until a load succeeds.
    Invoke("LoadInterstitial", kInterstitialRetrySeconds, [this] { LoadInterstitial(); });
}

void AdsManager::OnInterstitialAdOpenedEvent(const engine::AdInfo&) {
    SdkLog("OnInterstitialAdOpenedEvent event received");
    Report(AdAction::Show, AdType::Interstitial, AnalyticsEvents::kInterstitialPlacement);
}

void AdsManager::OnInterstitialAdOpenFailedEvent(const engine::AdInfo&, const engine::AdError& adError) {
    SdkLog("OnInterstitialAdOpenFailedEvent event received with error: " + adError.ToString());
    Report(AdAction::FailedShow, AdType::Interstitial, AnalyticsEvents::kInterstitialPlacement);
    // An ad that never opened costs half the usual wait: a cooldown of 90 leaves 45 on the timer.
    ISTimer = ISCooldownTime * 0.5f;
    LoadInterstitial();
    // Sent after a failure as well as after a close, so whatever waits for the end of the
    // interstitial gets its signal either way.
    if (auto* hub = Hub()) hub->OnRVTimerPopupCompleted();
}

void AdsManager::OnInterstitialAdClosedEvent(const engine::AdInfo&) {
    SdkLog("OnInterstitialAdClosedEvent event received");
    // Replaces whatever the timer ran down to while the ad was up, so the full wait counts from
    // the close.
    ISTimer = ISCooldownTime;
    LoadInterstitial();
    if (auto* hub = Hub()) hub->OnRVTimerPopupCompleted();
}

// ---- rewarded videos ------------------------------------------------------

bool AdsManager::IsRewardedReady() { return Network().rewarded().IsLoaded(); }

void AdsManager::ShowRewarded(std::string_view placementID) {
    if (!IsRewardedReady()) return;
    engine::Analytics::DesignEvent(AnalyticsEvents::RewardedOpened(placementID));
    // Stored before the show because the opened, open-failed and earned handlers report this
    // placement, and they may run as soon as Show is called.
    currentRVPlacement = std::string(placementID);
    ShowRewardedAdsV2(placementID);
}

void AdsManager::ShowRewardedAdsV2(std::string_view adPlacement) { Network().rewarded().Show(adPlacement); }

void AdsManager::LoadRewardedAd() {
    // Clears the previous ad's result, so handlers that still need isRewarded must read it before
    // they call this.
    isRewarded = false;
    Network().rewarded().Load();
}

void AdsManager::InitializeRewardedAdsV2() {
    engine::FullScreenChannel& ch = Network().rewarded();
    ch.onLoaded.Subscribe(*this, [this](const engine::AdInfo& ad) { OnRewardAdLoadedEvent(ad); });
    ch.onLoadFailed.Subscribe(
        *this, [this](const engine::AdInfo& ad, const engine::AdError& e) { OnRewardAdLoadFailedEvent(ad, e); });
    ch.onOpened.Subscribe(*this, [this](const engine::AdInfo& ad) { OnRewardAdOpenedEvent(ad); });
    ch.onOpenFailed.Subscribe(
        *this, [this](const engine::AdInfo& ad, const engine::AdError& e) { OnRewardAdOpenFailedEvent(ad, e); });
    ch.onClosed.Subscribe(*this, [this](const engine::AdInfo& ad) { OnRewardAdClosedEvent(ad); });
    ch.onRewardEarned.Subscribe(*this, [this](const engine::AdInfo& ad) { OnRewardAdEarnedEvent(ad); });
}

void AdsManager::OnRewardAdLoadedEvent(const engine::AdInfo&) { SdkLog("OnRewardAdLoadedEvent event received"); }

void AdsManager::OnRewardAdLoadFailedEvent(const engine::AdInfo&, const engine::AdError& adError) {
    SdkLog("OnRewardAdLoadFailedEvent event received with error: " + adError.ToString());
    // Repeats after each failed load, like the interstitial retry, but with its own delay.
    Invoke("LoadRewardedAd", kRewardedRetrySeconds, [this] { LoadRewardedAd(); });
}

void AdsManager::OnRewardAdOpenedEvent(const engine::AdInfo&) {
    SdkLog("OnRewardAdOpenedEvent event received");
    Report(AdAction::Show, AdType::RewardedVideo, currentRVPlacement);
}

void AdsManager::OnRewardAdOpenFailedEvent(const engine::AdInfo&, const engine::AdError& adError) {
    SdkLog("OnRewardAdOpenFailedEvent event received with error: " + adError.ToString());
    // A rewarded ad that fails to open restarts the full interstitial wait, not half of it as a
    // failed interstitial does.
    ISTimer = ISCooldownTime;
    // The caller waiting for the video is told that no reward was earned, before the next ad is
    // requested.
    if (auto* hub = Hub()) hub->OnRewardedEnded(false);
    Report(AdAction::FailedShow, AdType::RewardedVideo, currentRVPlacement);
    LoadRewardedAd();
}

void AdsManager::OnRewardAdEarnedEvent(const engine::AdInfo&) {
    SdkLog("OnRewardAdEarnedEvent event received");
    Report(AdAction::RewardReceived, AdType::RewardedVideo, currentRVPlacement);
    // Nothing is granted here. The flag is kept until the ad closes, and the closed handler passes
    // it to the hub.
    isRewarded = true;
    ISTimer = kRewardEarnedTimer;
}

void AdsManager::OnRewardAdClosedEvent(const engine::AdInfo&) {
    SdkLog("OnRewardAdClosedEvent event received");
    ISTimer = ISCooldownTime;
    // Must stay ahead of LoadRewardedAd, which sets isRewarded back to false; in the other order
    // the player's reward would be reported as not earned.
    if (auto* hub = Hub()) hub->OnRewardedEnded(isRewarded);
    LoadRewardedAd();
}

// ---- banners ---------------------------------------------------------------

void AdsManager::InitializeBannerAdsV2() {
    using engine::BannerSize;
    engine::AdNetwork& network = Network();
    struct Slot {
        // Points at the member itself, so the loop below can replace the view it holds.
        std::shared_ptr<engine::BannerView>* field;
        BannerSize size;
        int position;
    };
    // The large banner's left + horizontal centre (3) is passed as it stands.
    const Slot slots[] = {
        {&bannerAdView, BannerSize::Standard, engine::kBannerBottom | engine::kBannerHorizontalCenter},
        {&standardBannerAdView, BannerSize::Standard, engine::kBannerBottom | engine::kBannerHorizontalCenter},
        {&largeBannerAdView, BannerSize::Large, engine::kBannerLeft | engine::kBannerHorizontalCenter},
        {&IABBannerAdView, BannerSize::IABMediumRectangle, engine::kBannerRight | engine::kBannerVerticalCenter},
        {&smartBannerAdView, BannerSize::Smart, engine::kBannerBottom | engine::kBannerHorizontalCenter},
        {&adaptiveBannerAdView, BannerSize::Adaptive, engine::kBannerTop | engine::kBannerHorizontalCenter},
    };
    for (const Slot& slot : slots) {
        auto& field = *slot.field;
        // Should this run again, the old view is destroyed before its replacement is created, so
        // two banners never share a slot.
        if (field) {
            field->Destroy();
            field.reset();
        }
        field = network.CreateBannerView(slot.size, slot.position);
        field->onLoaded.Subscribe(*this, [this](engine::BannerView& v) { OnBannerAdLoadedEvent(v); });
        field->onLoadFailed.Subscribe(
            *this, [this](engine::BannerView& v, const engine::AdError& e) { OnBannerAdFailedToLoadEvent(v, e); });
        field->onOpened.Subscribe(*this, [this](engine::BannerView& v) { OnBannerAdOpenedEvent(v); });
        field->onOpenFailed.Subscribe(
            *this, [this](engine::BannerView& v, const engine::AdError& e) { OnBannerAdFailedToOpenEvent(v, e); });
        field->onClosed.Subscribe(*this, [this](engine::BannerView& v) { OnBannerAdClosedEvent(v); });
        // The other views are created and subscribed but stay unloaded until ShowBannerAdsV2 picks
        // one.
        if (slot.field == &bannerAdView) field->Load();
    }
}

// The numbers must match the cases in ShowBannerAdsV2: "smart" gives 3, which selects
// smartBannerAdView there. Any other name, including an empty one, gives 0, the standard banner.
// The comparison is case-sensitive.
int AdsManager::BannerTypeOf(std::string_view bannerType) {
    if (bannerType == "large") return 1;
    if (bannerType == "IAB") return 2;
    if (bannerType == "smart") return 3;
    if (bannerType == "adaptive") return 4;
    return 0;
}

void AdsManager::ShowBanner() {
    // Counts the request to show a banner; the banner callbacks below write log lines and send no
    // analytics.
    Report(AdAction::Show, AdType::Banner, AnalyticsEvents::kBannerPlacement);
    ShowBannerAds();
}

void AdsManager::ShowBannerAdsV2(int type) {
    std::shared_ptr<engine::BannerView>* view = nullptr;
    switch (type) {
        case 0: view = &standardBannerAdView; break;
        case 1: view = &largeBannerAdView; break;
        case 2: view = &IABBannerAdView; break;
        case 3: view = &smartBannerAdView; break;
        case 4: view = &adaptiveBannerAdView; break;
        // An unknown type is ignored and leaves the current banners as they are.
        default: return;
    }
    // The view is null until the network has initialized, and a request made before then does
    // nothing. bannerAdView has no type number, so it cannot be chosen here.
    if (*view) (*view)->Load();
}

void AdsManager::HideBanner() {
    if (auto* hub = Hub()) hub->OnHideBanner();
    HideAllBannerAdsV2();
}

void AdsManager::HideAllBannerAdsV2() {
    // Hides all six views but keeps them, so a later ShowBannerAdsV2 can load them again;
    // OnDestroy is where they are given up.
    for (auto* view : {&bannerAdView, &standardBannerAdView, &largeBannerAdView, &IABBannerAdView, &smartBannerAdView,
                       &adaptiveBannerAdView})
        if (*view) (*view)->Hide();
}

void AdsManager::OnBannerAdLoadedEvent(engine::BannerView& adView) {
    Log::Info("BannerV2 ad loaded, " + adView.ToJson());
}

// Logs without scheduling a retry, unlike the full-screen channels.
void AdsManager::OnBannerAdFailedToLoadEvent(engine::BannerView&, const engine::AdError& adError) {
    Log::Info("BannerV2 ad failed to load with error code: " + adError.ToString());
}

void AdsManager::OnBannerAdOpenedEvent(engine::BannerView& adView) {
    Log::Info("BannerV2 ad opened, " + adView.ToJson());
}

void AdsManager::OnBannerAdFailedToOpenEvent(engine::BannerView&, const engine::AdError& adError) {
    Log::Info("BannerV2 ad failed to load with error code: " + adError.ToString());
}

void AdsManager::OnBannerAdClosedEvent(engine::BannerView& adView) {
    Log::Info("BannerV2 ad closed, " + adView.ToJson());
}

}  // namespace game
