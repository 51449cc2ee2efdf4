/*
 * Builds each ad from ordinary UI objects and takes it down again when the network asks. Every ad
 * gets a canvas of its own, and two maps, keyed by ad id and by banner id, let the dismiss and
 * hide calls find it again. A full-screen ad also carries an overlay component that reads the
 * network's current ad on each update and refreshes the countdown, the bar and the close button.
 * Pressing that button only asks the network to close; the objects are destroyed in
 * DismissFullScreen.
 */
#include "content/ads/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Look.h"
#include "content/icons/Icons.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace content {

using glm::vec2;
using glm::vec4;

namespace {

engine::RectTransform& Box(engine::World& w, const char* name, engine::RectTransform* parent, vec2 anchor, vec2 pos,
                           vec2 size) {
    return Ui(w, name, parent, anchor, anchor, pos, size);
}

// The panel form is a sliced sprite; the plain form has no sprite and suits the backdrop and the
// countdown bar. Touches are left as the Image sets them, so a caller that wants pure decoration
// turns raycastTarget off itself.
engine::Image& Fill(engine::RectTransform& rt, vec4 color, bool panel = true) {
    auto& img = rt.gameObject().AddComponent<engine::Image>();
    img.sprite = panel ? IconSprite(Icon::Panel) : engine::SpriteId::None;
    img.type = panel ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    img.color = color;
    return img;
}

engine::Text& Words(engine::RectTransform& rt, const std::string& text, float size, vec4 color) {
    auto& t = rt.gameObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.fontSize = size;
    t.color = color;
    t.wordWrap = true;
    return t;
}

// The root outlives a reload of the world, so it has to be destroyed by hand: DismissFullScreen
// and HideBanner do that through the maps.
engine::RectTransform& Root(engine::World& w, const char* name, int sortingOrder) {
    engine::GameObject& root = w.CreateGameObject(name);
    auto& rt = root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    // An ad that is up while the town reloads stays up until the network closes it.
    w.DontDestroyOnLoad(root);
    return rt;
}

std::string CountdownText(const engine::ShowingAd& ad) {
    // Rounds up, so 0.3 seconds still reads 1 and the closing words wait until the time is really
    // out. Negative time counts as 0.
    int left = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.0f)));
    if (ad.format == engine::AdFormat::Rewarded)
        return left > 0 ? "Reward in " + std::to_string(left) : "Reward earned!";
    // canClose wins over the clock: an ad that may be closed with 3 seconds left already says so.
    return left > 0 && !ad.canClose ? "Close in " + std::to_string(left) : "Tap X to close";
}

// The bar fills as the countdown runs and stays full once it is over.
float CountdownFill(const engine::ShowingAd& ad, float totalSeconds) {
    // A countdown with no length counts as finished, which also keeps the division below away from
    // zero.
    if (ad.canClose || totalSeconds <= 0.0f) return 1.0f;
    // With 5 seconds in total and 2 left the bar is 1 - 2/5 = 0.6 full.
    return std::clamp(1.0f - ad.secondsLeft / totalSeconds, 0.0f, 1.0f);
}

}  // namespace

// ---- full-screen ads ---------------------------------------------------------

void HouseAds::PresentFullScreen(engine::World& w, const engine::ShowingAd& ad) {
    const bool rewarded = ad.format == engine::AdFormat::Rewarded;
    engine::RectTransform& root =
        Root(w, rewarded ? "House Rewarded Ad" : "House Interstitial", kFullScreenSortingOrder);

    // The backdrop catches every finger, so nothing of the town is touched through the ad.
    engine::RectTransform& backdrop = engine::RectTransform::Create(w, "Backdrop", &root);
    // Anchors in opposite corners and no extra size stretch the backdrop over the whole canvas at
    // any screen size.
    backdrop.SetAnchors(vec2(0), vec2(1));
    backdrop.SetSizeDelta(vec2(0));
    Fill(backdrop, Hex(rewarded ? 0x1E5B3A : 0x2B2540), false);

    engine::RectTransform& card = Box(w, "Card", &root, vec2(0.5f), vec2(0, 80), vec2(900, 1100));
    Fill(card, Hex(0xFFFFFF));
    engine::RectTransform& band = Box(w, "Band", &card, {0.5f, 1.0f}, {0, -40}, {820, 360});
    Fill(band, Hex(rewarded ? 0x3CCB7F : 0x7C4DFF));
    engine::RectTransform& icon = Box(w, "Icon", &band, vec2(0.5f), vec2(0), vec2(240));
    auto& pic = icon.gameObject().AddComponent<engine::Image>();
    pic.sprite = rewarded ? IconSprite(Icon::Coin) : IconSprite(Icon::TrashBag);
    pic.preserveAspect = true;
    pic.raycastTarget = false;

    engine::RectTransform& title = Box(w, "Title", &card, {0.5f, 1.0f}, {0, -440}, {820, 120});
    Words(title, rewarded ? "Watch and earn" : "Rubbleton", 84, Hex(0x2B2540));
    engine::RectTransform& body = Box(w, "Body", &card, {0.5f, 1.0f}, {0, -580}, {780, 200});
    Words(body, rewarded ? "Your reward is on its way" : "Every street deserves a clean sweep", 50, Hex(0x5A5470));

    engine::RectTransform& timer = Box(w, "Countdown", &card, {0.5f, 0.0f}, {0, 120}, {700, 110});
    Fill(timer, Hex(0x2B2540, 0.12f));
    engine::RectTransform& timerBar = Box(w, "Countdown Bar", &timer, vec2(0.5f), vec2(0), vec2(668, 78));
    engine::Image& bar = Fill(timerBar, Hex(rewarded ? 0x3CCB7F : 0x7C4DFF, 0.45f), false);
    // Fill left the type at Simple; as a Filled image the bar can be cut off at fillAmount,
    // growing from the left.
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillOrigin = engine::Image::FillOrigin::Left;
    bar.raycastTarget = false;
    // The time left at this moment is taken as the whole countdown, so an ad that comes up with 5
    // seconds left starts its bar at 1 - 5/5 = 0.
    const float totalSeconds = std::max(ad.secondsLeft, 0.0f);
    bar.fillAmount = CountdownFill(ad, totalSeconds);
    engine::RectTransform& timerText = Box(w, "Countdown Text", &timer, vec2(0.5f), vec2(0), vec2(700, 110));
    engine::Text& countdown = Words(timerText, CountdownText(ad), 56, Hex(0x2B2540));

    // The overlay sits on the root, so it goes when the root is destroyed, together with the text
    // and bar it refreshes.
    auto& overlay = root.gameObject().AddComponent<HouseAdOverlay>();
    overlay.adId = ad.id;
    overlay.countdown = &countdown;
    overlay.bar = &bar;
    overlay.totalSeconds = totalSeconds;

    // A rewarded ad gets no close button; the overlay's closeButton then stays empty and its
    // Update skips that step.
    if (!rewarded) {
        engine::RectTransform& close = Box(w, "Close Button", &root, {1.0f, 1.0f}, {-40, -60}, {140, 140});
        Fill(close, Hex(0xFFFFFF, 0.9f));
        engine::RectTransform& x = Box(w, "X", &close, vec2(0.5f), vec2(0), vec2(140));
        Words(x, "X", 72, Hex(0x2B2540));
        auto& button = close.gameObject().AddComponent<engine::Button>();
        engine::World* world = &w;
        // The lambda keeps a plain pointer to the world, so the world must outlive the button.
        button.onClick.AddListener(overlay, [world] { engine::AdNetwork::Of(*world).CloseShowing(); });
        // Hidden until the network allows closing. The overlay that switches it on lives on the
        // root, not on this button.
        close.gameObject().SetActive(false);
        overlay.closeButton = &close.gameObject();
        overlay.button = &button;
    }
    _fullScreen[ad.id] = &root.gameObject();
}

void HouseAds::DismissFullScreen(engine::World& w, uint64_t adId) {
    auto it = _fullScreen.find(adId);
    if (it == _fullScreen.end()) return;
    // The root may be gone already, so the reference is checked first; the entry is erased either
    // way, and a second dismissal finds nothing to do.
    if (auto* go = it->second.Get()) w.Destroy(go);
    _fullScreen.erase(it);
}

void HouseAdOverlay::Update() {
    const engine::ShowingAd* ad = engine::AdNetwork::Of(world()).Showing();
    // The network may show no ad or a different one while these objects still exist; the id keeps
    // another ad's time off this card.
    if (!ad || ad->id != adId) return;
    if (auto* t = countdown.Get()) t->SetText(CountdownText(*ad));
    if (auto* b = bar.Get()) b->fillAmount = CountdownFill(*ad, totalSeconds);
    if (auto* close = closeButton.Get(); close && ad->canClose && !close->activeSelf()) close->SetActive(true);
}

// ---- banners -------------------------------------------------------------------

void HouseAds::ShowBanner(engine::World& w, const engine::BannerView& view) {
    // While the banner's root is alive a repeated call changes nothing, not even its place or
    // size; HideBanner has to come first. An entry whose object has died is replaced at the end.
    if (auto it = _banners.find(view.id()); it != _banners.end() && it->second) return;
    const int p = view.position();
    // Combined flags on one axis land between their places.
    auto axis = [](bool low, bool mid, bool high) {
        float sum = 0.0f;
        int n = 0;
        // Adding 0 looks idle, but the count matters: low and mid together give (0 + 0.5) / 2 =
        // 0.25.
        if (low) sum += 0.0f, ++n;
        if (mid) sum += 0.5f, ++n;
        if (high) sum += 1.0f, ++n;
        // With no flag set the banner is centred on this axis.
        return n ? sum / n : 0.5f;
    };
    vec2 anchor{axis(p & engine::kBannerLeft, p & engine::kBannerHorizontalCenter, p & engine::kBannerRight),
                axis(p & engine::kBannerBottom, p & engine::kBannerVerticalCenter, p & engine::kBannerTop)};
    engine::BannerPixels size = engine::SizeOf(view.size());

    engine::RectTransform& root = Root(w, "House Banner", kBannerSortingOrder);
    engine::RectTransform& banner = Box(w, "Banner", &root, anchor, vec2(0), {size.width, size.height});
    Fill(banner, Hex(0xFFD54A));
    float iconSize = std::min(size.height * 0.7f, 200.0f);
    engine::RectTransform& icon = Box(w, "Icon", &banner, {0.0f, 0.5f}, {30, 0}, vec2(iconSize));
    auto& pic = icon.gameObject().AddComponent<engine::Image>();
    pic.sprite = IconSprite(Icon::Coin);
    pic.preserveAspect = true;
    pic.raycastTarget = false;
    // Narrower by the icon and 80 of margin, and shifted right by half an icon to clear it. A
    // banner of 1000 by 100 has an icon of 70, so the caption is 850 wide and runs from 110 to
    // 960.
    engine::RectTransform& caption = Box(w, "Caption", &banner, vec2(0.5f), {iconSize * 0.5f, 0},
                                         {size.width - iconSize - 80.0f, size.height * 0.8f});
    Words(caption, "Rubbleton - clean the town, earn the coins", std::min(48.0f, size.height * 0.3f), Hex(0x2B2540));
    _banners[view.id()] = &root.gameObject();
}

void HouseAds::HideBanner(engine::World& w, const engine::BannerView& view) {
    auto it = _banners.find(view.id());
    if (it == _banners.end()) return;
    // Once the entry is gone, the next ShowBanner builds afresh from the view's current position
    // and size.
    if (auto* go = it->second.Get()) w.Destroy(go);
    _banners.erase(it);
}

}  // namespace content
