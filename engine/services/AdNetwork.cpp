/*
 * Simulates an ad network inside the game: scripted failure counts and a seeded random draw decide
 * whether each load or show succeeds. Requests change state at once, but their results are put in
 * a queue with a due time, and Pump, called with the unscaled frame step, delivers them in a later
 * pump, so callbacks do not run inside the call that caused them. Start must have been delivered
 * before loads and shows can succeed. One full-screen ad can be showing at a time; Pump counts it
 * down, and Finish queues its removal. Banners follow a separate path and may be hidden or
 * destroyed while they load.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/FloatText.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// From Start to the "initialised" callback.
constexpr double kStartSeconds = 0.25;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view text, float& out) {
    // Infinity and NaN are refused here because NaN would pass the range test in ApplyNumber: both
    // of its comparisons are false for NaN.
    std::optional<float> v = engine::ParseFloat(text);
    if (!v || !std::isfinite(*v)) return false;
    out = *v;
    return true;
}

// Latency and countdowns longer than an hour are typing mistakes, and would
// stop the ad cycle for good.
constexpr float kMaxSettingSeconds = 3600.0f;

size_t Slot(AdFormat f) { return static_cast<size_t>(f); }

// The settings that take a number of the given range: "fill=0.8".
struct NumberSetting {
    std::string_view key;
    // A pointer to member lets one table row name the config field it fills, so a new numeric
    // setting needs only a new row.
    float AdNetworkConfig::*field;
    float most;  // from 0 to this, inclusive
    std::string_view range;
};
constexpr NumberSetting kNumberSettings[] = {
    {"fill", &AdNetworkConfig::fillRate, 1.0f, "between 0 and 1"},
    {"showfail", &AdNetworkConfig::showFailChance, 1.0f, "between 0 and 1"},
    {"latency", &AdNetworkConfig::loadLatency, kMaxSettingSeconds, "between 0 and 3600 seconds"},
    {"interstitial", &AdNetworkConfig::interstitialSeconds, kMaxSettingSeconds, "between 0 and 3600 seconds"},
    {"rewarded", &AdNetworkConfig::rewardedSeconds, kMaxSettingSeconds, "between 0 and 3600 seconds"},
};

// An integer read as an integer: a float of 5e9 has no uint32 to become.
bool ParseSeed(std::string_view value, uint32_t& out, std::string& error) {
    // Read into 64 bits so that a value just too large for the seed, such as 5000000000, still
    // parses and is then caught by the limit below.
    uint64_t seed = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // The end pointer must reach the end of the text, or "7x" would pass as 7. A minus sign is
    // refused by from_chars itself, as the type is unsigned.
    if (ec != std::errc() || p != value.data() + value.size() || value.empty() ||
        seed > std::numeric_limits<uint32_t>::max()) {
        error = "ads setting seed must be a whole number from 0 to 4294967295: " + std::string(value);
        return false;
    }
    out = static_cast<uint32_t>(seed);
    return true;
}

bool ApplyNumber(std::string_view key, std::string_view value, AdNetworkConfig& config, std::string& error) {
    float v = 0.0f;
    // The value is parsed before the key is looked up, so an unknown key with a bad value is
    // reported as not a number.
    if (!ParseFloat(value, v)) {
        error = "ads setting " + std::string(key) + " is not a number: " + std::string(value);
        return false;
    }
    for (const NumberSetting& setting : kNumberSettings) {
        if (setting.key != key) continue;
        if (v < 0.0f || v > setting.most) {
            error = "ads setting " + std::string(key) + " must lie " + std::string(setting.range) + ": " +
                    std::string(value);
            return false;
        }
        config.*setting.field = v;
        return true;
    }
    error = "unknown ads setting: " + std::string(key);
    return false;
}

// One comma-separated item: "off", "on" or key=value.
bool ApplyItem(std::string_view item, AdNetworkConfig& config, std::string& error) {
    // Only the bare words switch ads; "off=1" falls through to the number settings and fails as an
    // unknown key.
    if (item == "off" || item == "on") {
        config.off = item == "off";
        return true;
    }
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) {
        error = "ads setting without a value: " + std::string(item);
        return false;
    }
    std::string_view key = Trim(item.substr(0, eq));
    std::string_view value = Trim(item.substr(eq + 1));
    if (key == "seed") return ParseSeed(value, config.seed, error);
    return ApplyNumber(key, value, config, error);
}

}  // namespace

// ---- settings ---------------------------------------------------------------

bool AdNetworkConfig::Parse(std::string_view text, AdNetworkConfig& out, std::string& error) {
    // Items are applied to a copy, so a bad item leaves out untouched, even if earlier items were
    // good. Settings the text does not name keep the values out came in with, and a repeated key
    // takes its last value.
    AdNetworkConfig result = out;
    text = Trim(text);
    while (!text.empty()) {
        size_t comma = text.find(',');
        // With "fill=0.8, seed=7" the first item is "fill=0.8" and " seed=7" is left for the next
        // turn. Without a comma, substr takes the whole rest. Empty items, as in "off,,seed=7",
        // are skipped.
        std::string_view item = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (!item.empty() && !ApplyItem(item, result, error)) return false;
    }
    out = result;
    error.clear();
    return true;
}

// ---- small types --------------------------------------------------------------

const char* ToString(AdFormat f) {
    // InfoFor builds adUnitId from these words, so changing one changes the ids that callbacks
    // receive.
    switch (f) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

const char* ToString(BannerSize s) {
    // BannerView::ToJson writes these words between quotes without escaping, so they must stay
    // free of quotes and backslashes.
    switch (s) {
        case BannerSize::Standard: return "standard";
        case BannerSize::Large: return "large";
        case BannerSize::IABMediumRectangle: return "IAB";
        case BannerSize::Smart: return "smart";
        case BannerSize::Adaptive: return "adaptive";
    }
    return "?";
}

BannerPixels SizeOf(BannerSize s) {
    // The phone sizes in points, at three canvas units per point.
    switch (s) {
        // 320 by 50 points, times three, gives 960 by 150.
        case BannerSize::Standard: return {960.0f, 150.0f};
        case BannerSize::Large: return {960.0f, 300.0f};
        case BannerSize::IABMediumRectangle: return {900.0f, 750.0f};
        case BannerSize::Smart: return {1080.0f, 150.0f};
        case BannerSize::Adaptive: return {1080.0f, 180.0f};
    }
    return {960.0f, 150.0f};
}

std::string AdError::ToString() const { return message + " (" + std::to_string(code) + ")"; }

std::string BannerView::ToJson() const {
    return "{\"id\":" + std::to_string(_id) + ",\"size\":\"" + engine::ToString(_size) +
           "\",\"position\":" + std::to_string(_position) + ",\"loaded\":" + (_loaded ? "true" : "false") +
           ",\"visible\":" + (_visible ? "true" : "false") + "}";
}

void BannerView::Load() {
    // The pointer is null once the view is destroyed or the network is gone; Load, Hide and
    // Destroy then do nothing, and no failure callback fires.
    if (_network) _network->LoadBanner(*this);
}
void BannerView::Hide() {
    if (_network) _network->HideBanner(*this);
}
void BannerView::Destroy() {
    if (_network) _network->DestroyBanner(*this);
}

void FullScreenChannel::Load() {
    if (_network) _network->LoadFullScreen(*this);
}
void FullScreenChannel::Show(std::string_view placement) {
    if (_network) _network->ShowFullScreen(*this, placement);
}

// ---- the network ------------------------------------------------------------------

AdNetwork::AdNetwork(World& world) : _world(world), _random(_config.seed) {
    // Without the back pointer a channel's Load and Show do nothing; the format picks its scripted
    // counters and its ad unit id.
    _interstitial._network = this;
    _interstitial._format = AdFormat::Interstitial;
    _rewarded._network = this;
    _rewarded._format = AdFormat::Rewarded;
}

AdNetwork::~AdNetwork() {
    // Only a network with an ad on screen has set this flag, so only then is it cleared.
    if (_showing) Time::heldByOverlay = false;
    // Views may be held by components that outlive the world's systems.
    for (auto& v : _banners) v->_network = nullptr;
}

void AdNetwork::Configure(const AdNetworkConfig& config) {
    _config = config;
    // Reseeding restarts the random sequence, even when the seed is unchanged. Loads already
    // queued keep the outcome and latency they were given.
    _random.seed(config.seed);
}

void AdNetwork::Start(const AdSdkConfiguration& configuration) {
    if (_started || _starting) return;
    _starting = true;
    _privacyDialog = configuration.userPrivacyDialogEnabled;
    // The off switch is read on delivery, so a Configure made during the wait still counts. When
    // ads are off, neither flag stays set and Start may be called again.
    Queue(kStartSeconds, [this] {
        _starting = false;
        if (_config.off) {
            onInitialized.Fire(false, AdError{kAdErrorOff, "ads are switched off"});
            return;
        }
        _started = true;
        onInitialized.Fire(true, AdError{});
    });
}

AdInfo AdNetwork::InfoFor(AdFormat format, std::string_view placement) const {
    AdInfo info;
    info.format = format;
    info.adUnitId = std::string("house-") + ToString(format);
    info.placement = std::string(placement);
    return info;
}

void AdNetwork::Queue(double delay, std::function<void()> deliver) {
    // Stores the current pump number and the due time. At clock 10.0 a delay of 0.25 is due at
    // 10.25, so pumps of 0.1 deliver it on the third, at about 10.3. A delay of 0 still waits for
    // the next pump.
    _queue.push_back({_pumps, _clock + std::max(0.0, delay), std::move(deliver)});
}

bool AdNetwork::TakeScripted(std::vector<int>& counts, AdFormat format) {
    int& n = counts[Slot(format)];
    if (n <= 0) return false;
    --n;
    return true;
}

bool AdNetwork::Draw(float chance) {
    // Chances of 0 and 1 are settled without a draw, so they do not advance the seeded sequence.
    if (chance <= 0.0f) return false;
    if (chance >= 1.0f) return true;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) < chance;
}

// Counts add up: scripting 2 and then 1 makes the next three loads of that format fail.
void AdNetwork::ScriptLoadFailures(AdFormat format, int count) { _scriptedLoadFailures[Slot(format)] += count; }
void AdNetwork::ScriptShowFailures(AdFormat format, int count) { _scriptedShowFailures[Slot(format)] += count; }

// ---- full-screen ads ----------------------------------------------------------------

void AdNetwork::LoadFullScreen(FullScreenChannel& ch) {
    AdInfo info = InfoFor(ch._format, {});
    if (!_started) {
        Queue(0.0, [&ch, info] {
            ch.onLoadFailed.Fire(info, AdError{kAdErrorNotStarted, "the network has not started"});
        });
        return;
    }
    // One request at a time; a loaded ad stays until it is shown.
    if (ch._loaded || ch._loading) return;
    ch._loading = true;
    // The outcome is fixed when the load is requested, not when it is delivered. A scripted
    // failure comes first and uses no random number.
    bool fail = TakeScripted(_scriptedLoadFailures, ch._format) || !Draw(_config.fillRate);
    Queue(_config.loadLatency, [&ch, info, fail] {
        // State is updated before the callbacks fire, so a failure handler can call Load again and
        // a success handler can call Show at once.
        ch._loading = false;
        if (fail) {
            ch.onLoadFailed.Fire(info, AdError{kAdErrorNoFill, "No fill"});
            return;
        }
        ch._loaded = true;
        ch.onLoaded.Fire(info);
    });
}

void AdNetwork::ShowFullScreen(FullScreenChannel& ch, std::string_view placement) {
    AdInfo info = InfoFor(ch._format, placement);
    // Refusals also arrive through the queue. The inner lambda copies info and the code, and why
    // points to a string literal, so both outlast this call.
    auto failLater = [&](int code, const char* why) {
        Queue(0.0, [&ch, info, code, why] { ch.onOpenFailed.Fire(info, AdError{code, why}); });
    };
    if (!_started) return failLater(kAdErrorNotStarted, "the network has not started");
    if (!ch._loaded) return failLater(kAdErrorNotLoaded, "no ad loaded");
    if (_showing) return failLater(kAdErrorAlreadyShowing, "another ad is on screen");
    ch._loaded = false;  // a shown ad is used up, whatever happens next
    // Reached only with an ad loaded and none on screen, so refused shows use up no scripted
    // failure. After this failure the channel must load again.
    if (TakeScripted(_scriptedShowFailures, ch._format) || Draw(_config.showFailChance))
        return failLater(kAdErrorDisplayFailed, "the ad could not be displayed");

    ShowingAd ad;
    ad.id = _nextAdId++;
    ad.format = ch._format;
    ad.placement = std::string(placement);
    ad.secondsLeft = ch._format == AdFormat::Rewarded ? _config.rewardedSeconds : _config.interstitialSeconds;
    _showing = ad;
    Time::heldByOverlay = true;
    _closing = false;
    _countdownOver = false;
    if (_presenter) _presenter->PresentFullScreen(_world, ad);
    // Queued before any reward or close for this ad, and delivery keeps queue order, so onOpened
    // comes first. The counters rise on delivery, not on the Show call.
    Queue(0.0, [this, &ch, info] {
        if (ch._format == AdFormat::Rewarded)
            ++rewardedShown;
        else
            ++interstitialsShown;
        ch.onOpened.Fire(info);
    });
}

void AdNetwork::EndCountdown() {
    _countdownOver = true;
    _showing->secondsLeft = 0.0f;
    if (_showing->format == AdFormat::Rewarded) {
        _showing->canClose = true;
        AdInfo info = InfoFor(AdFormat::Rewarded, _showing->placement);
        // Queued ahead of the close from Finish, so when both arrive in the same pump the reward
        // is earned before onClosed fires.
        Queue(0.0, [this, info] { _rewarded.onRewardEarned.Fire(info); });
        if (!holdAfterCountdown) Finish();
        return;
    }
    _showing->canClose = true;
    // A player taps the close button; a run without a screen has nobody to tap it.
    if (!holdAfterCountdown && (Application::isHeadless || !_presenter)) Finish();
}

void AdNetwork::CloseShowing() {
    if (!_showing || _closing) return;
    // An interstitial cannot be closed before its countdown ends. A rewarded ad can, but then it
    // earns nothing, because Pump stops counting once _closing is set.
    if (_showing->format == AdFormat::Interstitial && !_showing->canClose) return;
    Finish();
}

void AdNetwork::Finish() {
    // Blocks a second close, which would fire onClosed twice. _showing stays set until delivery,
    // so another Show is refused meanwhile.
    _closing = true;
    uint64_t id = _showing->id;
    FullScreenChannel& ch = _showing->format == AdFormat::Rewarded ? _rewarded : _interstitial;
    AdInfo info = InfoFor(ch._format, _showing->placement);
    Queue(0.0, [this, &ch, info, id] {
        if (_presenter) _presenter->DismissFullScreen(_world, id);
        // Cleared before onClosed fires, so that its handler can show another loaded ad straight
        // away.
        _showing.reset();
        Time::heldByOverlay = false;
        _closing = false;
        ch.onClosed.Fire(info);
    });
}

// ---- banners -------------------------------------------------------------------------

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(BannerSize size, int position) {
    auto view = std::make_shared<BannerView>();
    view->_network = this;
    view->_id = _nextBannerId++;
    view->_size = size;
    view->_position = position;
    // The network shares ownership until DestroyBanner, so a view lives on even if its creator
    // drops the pointer.
    _banners.push_back(view);
    return view;
}

void AdNetwork::LoadBanner(BannerView& view) {
    // The queued result holds only a weak pointer, so a pending load does not keep a destroyed
    // view alive.
    std::weak_ptr<BannerView> weak;
    for (auto& v : _banners)
        if (v.get() == &view) weak = v;
    if (!_started) {
        Queue(0.0, [weak] {
            if (auto v = weak.lock(); v && !v->destroyed())
                v->onLoadFailed.Fire(*v, AdError{kAdErrorNotStarted, "the network has not started"});
        });
        return;
    }
    // Set before the loading check, so Load after Hide during a pending request lets that same
    // request show the view.
    view._wanted = true;
    if (view._loading) return;
    view._loading = true;
    bool fail = TakeScripted(_scriptedLoadFailures, AdFormat::Banner) || !Draw(_config.fillRate);
    Queue(_config.loadLatency, [this, weak, fail] {
        auto v = weak.lock();
        if (!v || v->destroyed()) return;
        v->_loading = false;
        if (fail) {
            v->onLoadFailed.Fire(*v, AdError{kAdErrorNoFill, "No fill"});
            return;
        }
        v->_loaded = true;
        // A view hidden while it loaded stays hidden.
        if (v->_wanted && !v->_visible) {
            v->_visible = true;
            ++bannersShown;
            if (_presenter) _presenter->ShowBanner(_world, *v);
        }
        v->onLoaded.Fire(*v);
    });
}

void AdNetwork::HideBanner(BannerView& view) {
    // Cleared even when nothing is visible, which keeps a load in flight from showing the view
    // later.
    view._wanted = false;
    if (!view._visible) return;
    view._visible = false;
    if (_presenter) _presenter->HideBanner(_world, view);
}

void AdNetwork::DestroyBanner(BannerView& view) {
    // Hiding must come first, while the view surely exists: the erase may drop its last owner, so
    // the view is not used after it.
    HideBanner(view);
    view._network = nullptr;
    std::erase_if(_banners, [&](const std::shared_ptr<BannerView>& v) { return v.get() == &view; });
}

// ---- the frame ------------------------------------------------------------------------

void AdNetwork::Pump(float unscaledDt) {
    ++_pumps;
    _clock += std::max(0.0f, unscaledDt);
    // The countdown runs before the queue is scanned, but what EndCountdown queues carries this
    // pump's number and so goes out in the next one.
    if (_showing && !_closing && !_countdownOver) {
        _showing->secondsLeft -= std::max(0.0f, unscaledDt);
        if (_showing->secondsLeft <= 0.0f) EndCountdown();
    }
    // Only what was queued before this pump and is due; anything the
    // callbacks queue waits for a later frame.
    std::vector<std::function<void()>> due;
    // Due callbacks are moved out before any is called, since a callback may add to _queue and
    // invalidate the iterator. They run in the order they were queued, not by due time.
    for (auto it = _queue.begin(); it != _queue.end();) {
        if (it->pump < _pumps && it->due <= _clock) {
            due.push_back(std::move(it->deliver));
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) d();
}

}  // namespace engine
