/*
 * Keeps the counters and what is shown of them in step, and slides the panel. AddCoins and
 * AddLitter change a number, call Refresh to rewrite the texts and the bar, then play a sound.
 * Code that writes the public numbers directly sees no change on screen until the next Refresh.
 */
#include "content/showcase/ShowcaseHud.h"

#include <algorithm>
#include <string>

#include "content/audio/Sounds.h"
#include "engine/tween/Tween.h"

namespace content {

namespace {

// 1250 -> "1,250": counters read at a glance.
std::string Grouped(int v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: for 1250 that is at i =
        // 1, giving 1,250.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

}  // namespace

void ShowcaseHud::Start() { Refresh(); }

void ShowcaseHud::Refresh() {
    if (coinText) coinText->SetText(Grouped(coins));
    if (coinShadow) coinShadow->SetText(Grouped(coins));
    std::string s = std::to_string(bag) + "/" + std::to_string(capacity);
    if (bagText) bagText->SetText(bagFull() ? "<color=#FF6B5E>" + s + "</color>" : s);
    if (bagShadow) bagShadow->SetText(s);
    // A capacity of zero shows an empty bar instead of dividing by zero.
    if (bagFill) bagFill->fillAmount = capacity > 0 ? static_cast<float>(bag) / capacity : 0.0f;
}

void ShowcaseHud::PlaySound(const char* name, float volume) {
    if (!audio) return;
    if (auto clip = Sounds::Get(name)) audio->PlayOneShot(clip, volume);
}

void ShowcaseHud::AddCoins(int amount) {
    coins += amount;
    Refresh();
    PlaySound("coin", 0.8f);
    if (coinPill) {
        // Ends a running pulse and resets the scale, so coins in quick succession don't grow the
        // pill further each time.
        engine::Tween::Kill(coinPill->gameObject(), true);
        coinPill->transform().SetLocalScale(glm::vec3(1.0f));
        engine::Tween::Scale(coinPill->gameObject(), 1.12f, 0.08f).SetLoops(2, engine::LoopType::Yoyo);
    }
}

bool ShowcaseHud::AddLitter(int amount) {
    if (bagFull()) return false;
    // Anything over capacity is dropped: 79 plus 5 gives 80 and still returns true.
    bag = std::min(capacity, bag + amount);
    Refresh();
    PlaySound("trash", 0.7f);
    return true;
}

void ShowcaseHud::TogglePanel() {
    if (!panel) return;
    _panelOpen = !_panelOpen;
    PlaySound(_panelOpen ? "popup" : "close");
    engine::RectTransform* rt = panel.Get();
    engine::Tween::Kill(*rt);
    glm::vec2 to(0.0f, _panelOpen ? panelShownY : panelHiddenY);
    engine::Tween::To<glm::vec2>(
        *rt, [rt] { return rt->anchoredPosition(); }, [rt](const glm::vec2& p) { rt->SetAnchoredPosition(p); }, to,
        _panelOpen ? 0.45f : 0.3f)
        .SetEase(_panelOpen ? engine::Ease::OutBack : engine::Ease::InQuad);
}

}  // namespace content
