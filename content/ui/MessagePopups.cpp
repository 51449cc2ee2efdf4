/*
 * Builds both speech bubbles with one function, Build, whose worker flag decides whether a hire
 * button is added and how much room the text gets. It lays out the shadow, fill, rim, face and
 * text under a camera canvas and hands the parts that change to game::UIPopupMessage. The bubble
 * is created at the hidden height, so it stays out of sight until it is raised. The two templates
 * differ only in their name and in that flag.
 */
#include "content/ui/MessagePopups.h"

#include "content/Look.h"
#include "content/icons/GuideIcons.h"
#include "content/icons/Icons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopupMessage.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using glm::vec2;
using glm::vec4;

constexpr float kBubbleWidth = 960.0f;
constexpr float kBubbleHeight = 270.0f;
// Over the HUD and the panels, under the ads.
constexpr int kPopupSortingOrder = 30;

engine::SpriteId Panel() { return IconSprite(Icon::Panel); }
engine::SpriteId Circle() { return IconSprite(Icon::Circle); }

Image& Quiet(RectTransform& rt, engine::SpriteId sprite, vec4 color, Image::Type type = Image::Type::Simple) {
    Image& img = Picture(rt, sprite, color, type);
    img.raycastTarget = false;  // a bubble never takes the joystick's finger
    return img;
}

void Build(GameObject& root, bool worker) {
    engine::World& w = root.world();
    RectTransform& top = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 0.9f;
    canvas.sortingOrder = kPopupSortingOrder;
    auto& popup = root.AddComponent<game::UIPopupMessage>();
    popup.isWorkerRV = worker;

    // The bubble's bottom edge is its anchored y: 200 shown (just over the
    // banner), -150 hidden (behind it and below the screen's edge).
    RectTransform& bubble = Ui(w, "Bubble", &top, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, game::UIPopupMessage::kHiddenY},
                               {kBubbleWidth, kBubbleHeight});
    RectTransform& shadow = Ui(w, "Shadow", &bubble, vec2(0.5f), vec2(0.5f), {6, -10}, {kBubbleWidth, kBubbleHeight});
    Quiet(shadow, Panel(), Hex(0x1B1530, 0.25f), Image::Type::Sliced);
    RectTransform& back = Ui(w, "Background", &bubble, vec2(0.5f), vec2(0.5f), vec2(0), {kBubbleWidth, kBubbleHeight});
    popup.background = &Quiet(back, Panel(), Hex(0xDFF4FF), Image::Type::Sliced);
    RectTransform& rim =
        Ui(w, "Rim", &bubble, vec2(0.5f), vec2(0.5f), vec2(0), {kBubbleWidth - 24, kBubbleHeight - 24});
    Quiet(rim, Panel(), Hex(0xFFFFFF, 0.35f), Image::Type::Sliced);

    // The face pokes out over the bubble's top left corner.
    RectTransform& disc = Ui(w, "AvatarDisc", &bubble, {0.0f, 1.0f}, vec2(0.5f), {130, -40}, {230, 230});
    // A dark disc of 230 under a white one of 208 leaves a ring 11 units wide.
    Quiet(disc, Circle(), kInk);
    RectTransform& discIn = Ui(w, "AvatarBack", &disc, vec2(0.5f), vec2(0.5f), vec2(0), {208, 208});
    Quiet(discIn, Circle(), Hex(0xFFFFFF));
    RectTransform& face = Ui(w, "Avatar", &disc, vec2(0.5f), vec2(0.5f), {0, 2}, {196, 196});
    popup.avatar = &Quiet(face, AvatarSprite(0), vec4(1.0f));
    // Filled in number order, so an index into listAvatars is also the number AvatarSprite takes.
    for (int i = 0; i < kAvatarCount; ++i) popup.listAvatars.push_back(AvatarSprite(i));
    // The first tint is the one the fill was created with.
    popup.listBackgrounds = {Hex(0xDFF4FF), Hex(0xFFF6E0), Hex(0xE2F9E6), Hex(0xFFE7CF)};

    // Room kept free on the right. The hire button takes 236 plus its inset of 28, and 16 more
    // keep the text off it: 280. The text starts at 262, past the face disc's right edge at 245,
    // so its width is 418 for the worker and 658 without the button.
    const float right = worker ? 280.0f : 40.0f;
    RectTransform& text =
        Ui(w, "Text", &bubble, {0.0f, 0.5f}, {0.0f, 0.5f}, {262, -6}, {kBubbleWidth - 262 - right, kBubbleHeight - 50});
    engine::Text& label = Label(text, "", 46, kInk, engine::Text::Alignment::Left);
    label.wordWrap = true;
    popup.textMessage = &label;
    popup.bubbleRect = &bubble;

    if (!worker) return;
    RectTransform& hire = Ui(w, "Hire", &bubble, {1.0f, 0.5f}, {1.0f, 0.5f}, {-28, 0}, {236, 150});
    // Picture, not Quiet: this image has to stay a target for the finger, while the badge on it
    // lets touches through.
    Picture(hire, Panel(), Hex(0x32C85A), Image::Type::Sliced);
    RectTransform& badge = Ui(w, "Video", &hire, {0.5f, 1.0f}, vec2(0.5f), {0, -46}, {80, 80});
    Quiet(badge, VideoSprite(), vec4(1.0f));
    RectTransform& caption = Ui(w, "Caption", &hire, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 14}, {220, 64});
    Label(caption, "HIRE ME", 44, Hex(0xFFFFFF));
    // The listener holds a Ref and tests it at the tap, so a popup that is already gone is left
    // alone.
    engine::Ref<game::UIPopupMessage> ref = &popup;
    hire.gameObject().AddComponent<engine::Button>().onClick.AddListener(popup, [ref] {
        if (ref) ref->OnTapHireMe();
    });
}

}  // namespace

engine::Template MessagePopup() {
    return {"UIMessage", [](GameObject& root) { Build(root, false); }};
}

engine::Template WorkerMessagePopup() {
    return {"UIMessageWorker", [](GameObject& root) { Build(root, true); }};
}

}  // namespace content
