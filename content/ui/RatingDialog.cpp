/*
 * Puts a dialog over the whole screen and reports one number from it. ShowRatingDialog builds the
 * canvas, backdrop, five stars and the NOT NOW button, and stores the callback in a RatingDialog
 * component on the root. Each button calls Answer with its own number, which passes it on and
 * destroys the root with everything on it.
 */
#include "content/ui/RatingDialog.h"

#include <string>

#include "content/Look.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;

const vec4 kStarOff = Hex(0xD9D4EA);
constexpr int kDialogSortingOrder = 950;  // over everything, the ads too

// Holds the answer until the player gives it, then takes the dialog away.
class RatingDialog : public engine::Component {
public:
    std::function<void(int)> answered;
    void Answer(int stars) {
        if (!answered) return;
        // Taken out and cleared before the call, so a second tap, or a call back into Answer from
        // inside the callback, finds nothing and returns. A moved-from std::function has no
        // specified state, hence the explicit nullptr.
        auto done = std::move(answered);
        answered = nullptr;
        done(stars);
        // Comes after the callback, which therefore runs while the dialog still exists.
        world().Destroy(&gameObject());
    }
};

}  // namespace

void ShowRatingDialog(engine::World& w, std::function<void(int stars)> answered) {
    GameObject& root = w.CreateGameObject("RatingDialog");
    RectTransform& top = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kDialogSortingOrder;
    auto& dialog = root.AddComponent<RatingDialog>();
    dialog.answered = std::move(answered);
    // The buttons' listeners keep this Ref instead of a pointer and check it on each tap, as
    // Answer destroys the dialog.
    engine::Ref<RatingDialog> ref = &dialog;

    RectTransform& dim = Ui(w, "Backdrop", &top, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
    Stretch(dim);
    Picture(dim, engine::SpriteId::None, Hex(0x140F24, 0.6f));
    RectTransform& panel = Ui(w, "Panel", &top, vec2(0.5f), vec2(0.5f), vec2(0), {900, 620});
    Picture(panel, engine::SpriteRegistry::Register("panel"), vec4(1.0f), Image::Type::Sliced);
    RectTransform& title = Ui(w, "Title", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50}, {820, 90});
    Label(title, "ENJOYING RUBBLETON?", 62, kInk);
    RectTransform& ask = Ui(w, "Ask", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -140}, {820, 70});
    Label(ask, "Tap a star to rate the game", 42, Hex(0x6B6485));

    std::vector<Image*> stars;
    // Centres at -300, -150, 0, 150 and 300: stars 140 wide at steps of 150 leave gaps of 10.
    for (int i = 1; i <= 5; ++i) {
        RectTransform& star = Ui(w, ("Star" + std::to_string(i)).c_str(), &panel, vec2(0.5f), vec2(0.5f),
                                 {(i - 3) * 150.0f, 10}, {140, 140});
        stars.push_back(&Picture(star, engine::SpriteRegistry::Register("star"), kStarOff));
    }
    for (int i = 1; i <= 5; ++i) {
        auto& button = stars[static_cast<size_t>(i - 1)]->gameObject().AddComponent<engine::Button>();
        // `i` is captured by value, so each star keeps its own number.
        button.onClick.AddListener(dialog, [ref, i] {
            if (auto* d = ref.Get()) d->Answer(i);
        });
    }
    RectTransform& later = Ui(w, "NotNow", &panel, {0.5f, 0.0f}, vec2(0.5f), {0, 90}, {360, 110});
    Picture(later, engine::SpriteRegistry::Register("panel"), Hex(0xF1EEF8), Image::Type::Sliced);
    RectTransform& laterText = Ui(w, "Caption", &later, vec2(0.5f), vec2(0.5f), vec2(0), {340, 90});
    Label(laterText, "NOT NOW", 46, kInk);
    later.gameObject().AddComponent<engine::Button>().onClick.AddListener(dialog, [ref] {
        if (auto* d = ref.Get()) d->Answer(0);
    });
}

}  // namespace content
