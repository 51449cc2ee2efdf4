/*
 * Holds the builders of three pieces of the interface: the settings window, the gear button and
 * the bag-full sign. Each function returns a template, a name with a lambda that fills the root
 * object it is given. The window's lambda creates a UIConfig first; the rows then store their
 * switch images in it, and rows and links send their taps to its methods. The gear sends its tap
 * to the GameController and copies its opacity from the HUD every frame. The sign brings no canvas
 * of its own, so it has to be placed under one.
 */
#include "content/ui/ShellTemplates.h"

#include "content/Look.h"
#include "content/icons/GuideIcons.h"
#include "content/icons/Icons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/ui/UIBagFull.h"
#include "game/ui/UIConfig.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpriteId;
using engine::World;
using glm::vec2;
using glm::vec4;

const vec4 kWhite{1.0f};
constexpr int kWindowSortingOrder = 40;  // over the panels and the bubbles
constexpr int kGearSortingOrder = 1;     // just over the HUD

SpriteId Panel() { return engine::SpriteRegistry::Register("panel"); }
SpriteId Circle() { return engine::SpriteRegistry::Register("circle"); }

// For pictures that must not catch the finger, so that a touch goes on to what lies beneath; tap
// targets use Picture directly.
Image& Still(RectTransform& rt, SpriteId sprite, vec4 color, Image::Type type = Image::Type::Simple) {
    Image& img = Picture(rt, sprite, color, type);
    img.raycastTarget = false;
    return img;
}

template <typename F>
engine::Button& OnTap(RectTransform& rt, const engine::Object& owner, F&& f) {
    auto& b = rt.gameObject().AddComponent<engine::Button>();
    b.onClick.AddListener(owner, std::forward<F>(f));
    return b;
}

// One row of the window: icon, name and the switch, which is the button.
void SwitchRow(World& w, RectTransform& panel, game::UIConfig& config, float y, SpriteId icon, const char* name,
               engine::Ref<Image> game::UIConfig::*slot, void (game::UIConfig::*tap)()) {
    RectTransform& row = Ui(w, name, &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, y}, {780, 130});
    Still(row, Panel(), Hex(0xF1EEF8), Image::Type::Sliced);
    RectTransform& iconRt = Ui(w, "Icon", &row, {0.0f, 0.5f}, vec2(0.5f), {70, 0}, {96, 96});
    Still(iconRt, icon, kWhite);
    RectTransform& label = Ui(w, "Label", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {140, 0}, {400, 90});
    Label(label, name, 50, kInk, engine::Text::Alignment::Left);
    RectTransform& sw = Ui(w, "Switch", &row, {1.0f, 0.5f}, vec2(0.5f), {-100, 0}, {150, 150});
    // Every switch is created in the on position; config gets both sprites and this image, so it
    // can show the other.
    Image& img = Picture(sw, SwitchOnSprite(), kWhite);
    // The pointers to members let one function serve all the rows: `slot` picks the field that
    // receives this row's switch image, `tap` the method its button calls. For SOUND these are
    // btSound and TapSound.
    config.*slot = &img;
    engine::Ref<game::UIConfig> ref = &config;
    OnTap(sw, config, [ref, tap] {
        if (auto* c = ref.Get()) (c->*tap)();
    });
}

// Same wiring as a switch row, but with nothing stored in config: a link only calls `tap`. The
// caption text is also the rect's name.
RectTransform& LinkButton(World& w, RectTransform& panel, game::UIConfig& config, vec2 at, const char* text,
                          void (game::UIConfig::*tap)()) {
    RectTransform& link = Ui(w, text, &panel, {0.5f, 0.0f}, vec2(0.5f), at, {380, 80});
    Picture(link, Panel(), Hex(0xFFFFFF, 0.01f), Image::Type::Sliced);  // the finger's target
    RectTransform& caption = Ui(w, "Caption", &link, vec2(0.5f), vec2(0.5f), vec2(0), {380, 70});
    Label(caption, text, 38, Hex(0x3A7BD5));
    RectTransform& underline = Ui(w, "Underline", &link, {0.5f, 0.0f}, vec2(0.5f), {0, 12}, {300, 4});
    Still(underline, SpriteId::None, Hex(0x3A7BD5));
    engine::Ref<game::UIConfig> ref = &config;
    OnTap(link, config, [ref, tap] {
        if (auto* c = ref.Get()) (c->*tap)();
    });
    return link;
}

// Keeps a canvas of its own as visible as the HUD: hidden with it during
// offers and ad breaks.
class FollowHudAlpha : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> hud;
    void LateUpdate() override {
        // Both groups are needed; if either is absent the opacity stays as it was. LateUpdate runs
        // after the frame's updates, so a change made to the HUD there reaches this canvas in the
        // same frame.
        auto* own = gameObject().GetComponent<engine::CanvasGroup>();
        if (auto* h = hud.Get(); own && h) own->alpha = h->alpha;
    }
};

}  // namespace

engine::Template SettingsWindow() {
    return {"UIConfig", [](GameObject& root) {
                World& w = root.world();
                RectTransform& top = ScreenCanvas(root, kWindowSortingOrder);
                // Comes before the rows, which write into it and bind their taps to it.
                auto& config = root.AddComponent<game::UIConfig>();
                config.switchOn = SwitchOnSprite();
                config.switchOff = SwitchOffSprite();
                config.privacyPolicyUrl = kPrivacyPolicyUrl;
                config.termsOfUseUrl = kTermsOfUseUrl;

                // The backdrop dims the town and keeps the joystick's finger off it.
                RectTransform& dim = Ui(w, "Backdrop", &top, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
                Stretch(dim);
                Picture(dim, SpriteId::None, Hex(0x140F24, 0.55f));

                RectTransform& panel = Ui(w, "Panel", &top, vec2(0.5f), vec2(0.5f), {0, 40}, {900, 1180});
                Picture(panel, Panel(), kWhite, Image::Type::Sliced);
                RectTransform& heading = Ui(w, "Heading", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {700, 100});
                Label(heading, "SETTINGS", 72, kInk);
                RectTransform& gear = Ui(w, "Gear", &panel, {0.5f, 1.0f}, vec2(0.5f), {0, 0}, {150, 150});
                Still(gear, IconSprite(Icon::Settings), kWhite);

                using C = game::UIConfig;
                // Rows of 130 at steps of 150 leave gaps of 20. The last one ends 620 + 130 = 750
                // below the panel's top, which is 430 above its bottom, and DONE reaches up to
                // 370. That leaves 60 between them, so a fifth row would need a taller panel.
                SwitchRow(w, panel, config, -170, IconSprite(Icon::Sound), "SOUND", &C::btSound, &C::TapSound);
                SwitchRow(w, panel, config, -320, IconSprite(Icon::Haptics), "HAPTICS", &C::btHaptics, &C::TapHaptics);
                SwitchRow(w, panel, config, -470, IconSprite(Icon::Joystick), "JOYSTICK", &C::btJoystick,
                          &C::TapJoystick);
                SwitchRow(w, panel, config, -620, engine::SpriteRegistry::Register("star"), "ANTI-ALIASING",
                          &C::btAntiAliasing, &C::TapAntiAliasing);

                RectTransform& done = Ui(w, "Done", &panel, {0.5f, 0.0f}, vec2(0.5f), {0, 300}, {480, 140});
                Picture(done, Panel(), Hex(0x32C85A), Image::Type::Sliced);
                RectTransform& doneText = Ui(w, "Caption", &done, vec2(0.5f), vec2(0.5f), vec2(0), {440, 110});
                Label(doneText, "DONE", 64, kWhite);
                engine::Ref<C> ref = &config;
                OnTap(done, config, [ref] {
                    if (auto* c = ref.Get()) c->TapDone();
                });

                LinkButton(w, panel, config, {-200, 170}, "PRIVACY POLICY", &C::TapPrivacy);
                LinkButton(w, panel, config, {200, 170}, "TERMS OF USE", &C::TapTerms);
                RectTransform& version = Ui(w, "Version", &panel, {0.5f, 0.0f}, vec2(0.5f), {0, 70}, {400, 60});
                config.textVersion = &Label(version, "v", 36, Hex(0x9A94B8));
            }};
}

// `hud` is captured by value because the lambda can run after this function has returned.
engine::Template SettingsButton(engine::Ref<engine::CanvasGroup> hud) {
    return {"SettingsButton", [hud](GameObject& root) {
                World& w = root.world();
                // Has to come first: the Canvas is fetched from the root right after, without a
                // null test.
                RectTransform& top = ScreenCanvas(root, kGearSortingOrder, 1.0f);
                // The gear is part of the HUD: nothing of the town's labels shows under it.
                root.GetComponent<engine::Canvas>()->keepsWorldCanvasesClear = true;
                // FollowHudAlpha looks for this group on its own object and does nothing without
                // it.
                root.AddComponent<engine::CanvasGroup>();
                root.AddComponent<FollowHudAlpha>().hud = hud;
                // The disc, 132 wide, is centred 86 from the right edge and 96 from the top, which
                // leaves margins of 20 and 30.
                RectTransform& gear = Ui(w, "Gear", &top, {1.0f, 1.0f}, vec2(0.5f), {-86, -96}, {132, 132});
                Picture(gear, Circle(), Hex(0x2B2540, 0.55f));
                RectTransform& icon = Ui(w, "Icon", &gear, vec2(0.5f), vec2(0.5f), vec2(0), {104, 104});
                Still(icon, IconSprite(Icon::Settings), kWhite);
                // The controller is looked up at the tap, so the button can be built before there
                // is one.
                OnTap(gear, root, [] {
                    if (auto* gc = game::GameController::Instance) gc->TapConfig();
                });
            }};
}

engine::Template BagFullSign() {
    return {"BagFull", [](GameObject& root) {
                World& w = root.world();
                auto& rt = root.AddComponent<RectTransform>();
                rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
                rt.SetPivot(vec2(0.5f));
                rt.SetSizeDelta({460, 120});
                rt.SetAnchoredPosition({0, -330});
                // The sign itself, what pulses; the holder keeps the component.
                RectTransform& sign = Ui(w, "Sign", &rt, vec2(0.5f), vec2(0.5f), vec2(0), {460, 120});
                Still(sign, Panel(), Hex(0xE8503A), Image::Type::Sliced);
                RectTransform& bag = Ui(w, "Bag", &sign, {0.0f, 0.5f}, vec2(0.5f), {70, 4}, {110, 110});
                Still(bag, IconSprite(Icon::TrashBag), kWhite);
                RectTransform& text = Ui(w, "Text", &sign, {0.5f, 0.5f}, vec2(0.5f), {50, 0}, {320, 100});
                ShadowedLabel(w, text, "BAG FULL!", 60, kWhite);
                // The inner rect is handed over, not the root, so it can be hidden or scaled while
                // the component's own object stays active and unscaled.
                root.AddComponent<game::UIBagFull>().container = &sign.gameObject();
            }};
}

}  // namespace content
