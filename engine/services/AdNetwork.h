// The ad network the game talks to: a local stand-in for a mediation SDK with
// the same surface (start, an interstitial and a rewarded channel, banner
// views by size and position). Its ads are house ads: an AdPresenter, supplied
// by the content layer, draws them; without one (tests) they run unseen.
//
// Frame phase: a WorldSystem; it advances in the after-update phase with the
// unscaled step, so an ad keeps counting while the game is paused; while a
// full-screen ad is on screen the game's scaled time stands still
// (Time::heldByOverlay), as it does under an ad on a phone. Every
// callback is queued and delivered in a later frame than the call that caused
// it, on the main thread, in the order it was queued. Callbacks whose owner
// object is gone are dropped.
//
// Loads succeed with the configured fill rate after the configured latency;
// a show fails with the configured chance. Tests script exact outcomes.
// Random draws use the network's own seeded source, so turning ads on or off
// never changes the game's own random sequence.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

// ---- settings -------------------------------------------------------------

struct AdNetworkConfig {
    float fillRate = 1.0f;             // 0..1, chance that a load finds an ad
    float loadLatency = 1.0f;          // seconds from Load to its callback
    float showFailChance = 0.0f;       // 0..1, chance that a shown ad fails to open
    bool off = false;                  // the network never starts
    float interstitialSeconds = 5.0f;  // countdown before the close button
    float rewardedSeconds = 10.0f;     // length of a rewarded video
    uint32_t seed = 1;

    // "fill=0.8,latency=1.5,showfail=0.1" (any subset, any order) or "off".
    // On error `out` is left as it was and `error` says what was wrong.
    static bool Parse(std::string_view text, AdNetworkConfig& out, std::string& error);
};

// ---- callbacks --------------------------------------------------------------

// A list of callbacks, each tied to the object that subscribed it.
template <typename... Args>
class AdSignal {
public:
    using Fn = std::function<void(Args...)>;
    void Subscribe(const Object& owner, Fn fn) { _entries.push_back({owner.Id(), std::move(fn)}); }
    void Unsubscribe(const Object& owner) {
        std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner.Id(); });
    }
    size_t Count() const { return _entries.size(); }
    void Fire(Args... args) {
        std::erase_if(_entries, [](const Entry& e) { return !Object::IsAlive(e.owner); });
        auto copy = _entries;
        for (auto& e : copy)
            if (Object::IsAlive(e.owner) && e.fn) e.fn(args...);
    }

private:
    struct Entry {
        ObjectId owner;
        Fn fn;
    };
    std::vector<Entry> _entries;
};

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* ToString(AdFormat f);  // "interstitial", "rewarded", "banner"

struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    std::string networkName = "House";
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;  // "<code>: <message>"
};

// Codes of AdError.
enum AdErrorCode : int {
    kAdErrorNoFill = 204,
    kAdErrorNotStarted = 1,
    kAdErrorNotLoaded = 2,
    kAdErrorAlreadyShowing = 3,
    kAdErrorDisplayFailed = 4,
    kAdErrorOff = 5,
};

struct AdSdkConfiguration {
    bool userPrivacyDialogEnabled = false;
};

// ---- banners -----------------------------------------------------------------

enum class BannerSize { Standard, Large, IABMediumRectangle, Smart, Adaptive };
const char* ToString(BannerSize s);
// Size in canvas units of the portrait reference screen (1080 x 1920).
struct BannerPixels {
    float width, height;
};
BannerPixels SizeOf(BannerSize s);

// Combinable position flags.
enum BannerPosition : int {
    kBannerLeft = 1,
    kBannerHorizontalCenter = 2,
    kBannerRight = 4,
    kBannerTop = 8,
    kBannerVerticalCenter = 16,
    kBannerBottom = 32,
};

class AdNetwork;

class BannerView {
public:
    AdSignal<BannerView&> onLoaded;
    AdSignal<BannerView&, const AdError&> onLoadFailed;
    AdSignal<BannerView&> onOpened;
    AdSignal<BannerView&, const AdError&> onOpenFailed;
    AdSignal<BannerView&> onClosed;

    int id() const { return _id; }
    BannerSize size() const { return _size; }
    int position() const { return _position; }
    bool loaded() const { return _loaded; }
    bool visible() const { return _visible; }
    bool destroyed() const { return _network == nullptr; }

    // Fetches an ad; the view is shown once it has loaded.
    void Load();
    void Hide();
    // Removes the view from the screen and the network for good.
    void Destroy();
    // {"id":1,"size":"standard","position":34,"loaded":true,"visible":true}
    std::string ToJson() const;

private:
    friend class AdNetwork;
    AdNetwork* _network = nullptr;
    int _id = 0;
    BannerSize _size = BannerSize::Standard;
    int _position = 0;
    bool _loaded = false;
    bool _visible = false;
    bool _loading = false;
    bool _wanted = false;  // loaded means shown, until Hide
};

// ---- full-screen ads ---------------------------------------------------------

// The interstitial or the rewarded channel.
class FullScreenChannel {
public:
    AdSignal<const AdInfo&> onLoaded;
    AdSignal<const AdInfo&, const AdError&> onLoadFailed;
    AdSignal<const AdInfo&> onOpened;
    AdSignal<const AdInfo&, const AdError&> onOpenFailed;
    AdSignal<const AdInfo&> onClosed;
    AdSignal<const AdInfo&> onRewardEarned;  // rewarded channel only; always before onClosed

    AdFormat format() const { return _format; }
    void Load();
    bool IsLoaded() const { return _loaded; }
    // An empty placement shows the ad without one.
    void Show(std::string_view placement = {});

private:
    friend class AdNetwork;
    AdNetwork* _network = nullptr;
    AdFormat _format = AdFormat::Interstitial;
    bool _loaded = false;
    bool _loading = false;
};

// The ad on screen now, as the presenter draws it.
struct ShowingAd {
    uint64_t id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    float secondsLeft = 0.0f;
    bool canClose = false;  // interstitial: countdown over, the close button works
};

// Draws the house ads; the content layer implements it. Every call comes from
// the network's frame phase; the presenter builds UI in `world` and removes it
// again. It reads the countdown with AdNetwork::Showing() and closes an
// interstitial with AdNetwork::CloseShowing() when the player taps its button.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void PresentFullScreen(World& world, const ShowingAd& ad) = 0;
    virtual void DismissFullScreen(World& world, uint64_t adId) = 0;
    virtual void ShowBanner(World& world, const BannerView& view) = 0;
    virtual void HideBanner(World& world, const BannerView& view) = 0;
};

// ---- the network ---------------------------------------------------------------

class AdNetwork : public WorldSystem {
public:
    static constexpr std::string_view kLogTag = "[VORN] ";

    explicit AdNetwork(World& world);
    ~AdNetwork() override;

    static AdNetwork& Of(World& world) { return world.GetSystem<AdNetwork>(); }

    // Set before Start; a later change applies to later loads and shows.
    void Configure(const AdNetworkConfig& config);
    const AdNetworkConfig& config() const { return _config; }
    void SetPresenter(std::shared_ptr<AdPresenter> presenter) { _presenter = std::move(presenter); }

    // ---- SDK surface ----
    // Reports (success, error) in a later frame; with `off` it reports failure.
    AdSignal<bool, const AdError&> onInitialized;
    void Start(const AdSdkConfiguration& configuration);
    bool started() const { return _started; }
    bool privacyDialogEnabled() const { return _privacyDialog; }

    FullScreenChannel& interstitial() { return _interstitial; }
    FullScreenChannel& rewarded() { return _rewarded; }
    std::shared_ptr<BannerView> CreateBannerView(BannerSize size, int position);
    const std::vector<std::shared_ptr<BannerView>>& bannerViews() const { return _banners; }

    // ---- what is on screen ----
    const ShowingAd* Showing() const { return _showing ? &*_showing : nullptr; }
    // The player closes the ad on screen: an interstitial once its countdown
    // is over, a rewarded video at any time (then without reward).
    void CloseShowing();

    // Advances the clock and delivers due callbacks. The world calls it in
    // its after-update phase; call it directly only for a network that no
    // world steps.
    void Pump(float unscaledDt);
    void AfterUpdate(float, float unscaledDt) override { Pump(unscaledDt); }

    // ---- scripted outcomes for tests (used before the configured chances) ----
    void ScriptLoadFailures(AdFormat format, int count = 1);
    void ScriptShowFailures(AdFormat format, int count = 1);
    // Full-screen ads stay up after their countdown until CloseShowing.
    bool holdAfterCountdown = false;

    // ---- counts for the run summary ----
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int bannersShown = 0;

private:
    friend class FullScreenChannel;
    friend class BannerView;

    struct Pending {
        uint64_t pump;  // queued before this pump; delivered from the next one on
        double due;
        std::function<void()> deliver;
    };
    void Queue(double delay, std::function<void()> deliver);
    void LoadFullScreen(FullScreenChannel& channel);
    void ShowFullScreen(FullScreenChannel& channel, std::string_view placement);
    void LoadBanner(BannerView& view);
    void HideBanner(BannerView& view);
    void DestroyBanner(BannerView& view);
    bool TakeScripted(std::vector<int>& counts, AdFormat format);
    bool Draw(float chance);
    void EndCountdown();
    void Finish();
    AdInfo InfoFor(AdFormat format, std::string_view placement) const;

    World& _world;
    AdNetworkConfig _config;
    std::shared_ptr<AdPresenter> _presenter;
    std::mt19937 _random;
    bool _started = false, _starting = false, _privacyDialog = false;
    FullScreenChannel _interstitial, _rewarded;
    std::vector<std::shared_ptr<BannerView>> _banners;
    int _nextBannerId = 1;
    std::deque<Pending> _queue;
    uint64_t _pumps = 0;
    double _clock = 0.0;
    std::optional<ShowingAd> _showing;
    bool _closing = false;
    bool _countdownOver = false;
    uint64_t _nextAdId = 1;
    std::vector<int> _scriptedLoadFailures = std::vector<int>(3, 0);
    std::vector<int> _scriptedShowFailures = std::vector<int>(3, 0);
};

}  // namespace engine
