#include "content/town/Hud.h"

#include <string>
#include <vector>

#include "content/Look.h"
#include "content/MaterialLooks.h"
#include "content/ProgressionTemplates.h"
#include "content/icons/Icons.h"
#include "content/town/HudMotion.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpriteId;
using engine::Text;
using engine::World;
using glm::vec2;
using glm::vec4;

Image& HudPicture(RectTransform& rt, SpriteId sprite, vec4 color = vec4(1.0f), Image::Type type = Image::Type::Simple) {
    Image& img = Picture(rt, sprite, color, type);
    img.raycastTarget = false;  // the HUD never takes the joystick's finger
    return img;
}

const vec4 kPill = Hex(0x2B2540, 0.55f);

struct Box {
    const char* name;
    SpriteId icon;
    unsigned color;
    engine::Ref<Text> game::GameController::*label;
};

}  // namespace

GameObject& BuildHud(World& w, engine::Camera& camera, game::GameController& gc) {
    const SpriteId panel = IconSprite(Icon::Panel);

    GameObject& root = w.CreateGameObject("UIIngame");
    auto& top = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 1.0f;
    canvas.sortingOrder = 0;
    canvas.keepsWorldCanvasesClear = true;  // price tags never show through a counter
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    gc.UIIngame = &group;

    // The area bar under the coin counter comes first, so the counter's "+N"
    // draws over it.
    w.Instantiate(AreaProgressBar(), &top.transform());

    // Coins, top centre: the icon is where every coin of the town flies to.
    // Each counter is as wide as its largest value: seven digits of coins,
    // a full bag at the top backpack level.
    RectTransform& coins = Ui(w, "Coins", &top, {0.5f, 1.0f}, {0.5f, 1.0f}, {70, -40}, {420, 112});
    HudPicture(coins, panel, kPill, Image::Type::Sliced);
    RectTransform& coinIcon = Ui(w, "CoinIcon", &coins, {0.0f, 0.5f}, {0.5f, 0.5f}, {58, 2}, {124, 124});
    HudPicture(coinIcon, IconSprite(Icon::Coin));
    coinIcon.gameObject().tag = "CoinIconUI";
    RectTransform& coinValue = Ui(w, "CoinValue", &coins, {1.0f, 0.5f}, {1.0f, 0.5f}, {-6, 0}, {290, 100});
    gc.textCoins = ShadowedLabel(w, coinValue, "0", 58, vec4(1.0f)).text;
    // "+N" under the counter for the coins that just landed in it, in the gap
    // above the area bar's caption, with a shadow that keeps it readable
    // where it crosses the bar's green.
    RectTransform& gainRect = Ui(w, "CoinGain", &coins, {1.0f, 0.0f}, {1.0f, 0.5f}, {-6, -26}, {290, 52});
    Text& gain = *ShadowedLabel(w, gainRect, "", 44, Hex(0xFFE14D)).text;
    auto& punch = coins.gameObject().AddComponent<CoinCounterPunch>();
    punch.icon = &coinIcon;
    punch.gain = &gain;

    // The backpack, top left: its background pulses red while the bag is full.
    RectTransform& bag = Ui(w, "Backpack", &top, {0.0f, 1.0f}, {0.0f, 1.0f}, {24, -40}, {366, 112});
    gc.trashBgImage = &HudPicture(bag, panel, kPill, Image::Type::Sliced);
    RectTransform& bagIcon = Ui(w, "BagIcon", &bag, {0.0f, 0.5f}, {0.5f, 0.5f}, {62, 4}, {108, 108});
    HudPicture(bagIcon, IconSprite(Icon::TrashBag));
    RectTransform& bagValue = Ui(w, "BagValue", &bag, {1.0f, 0.5f}, {1.0f, 0.5f}, {-8, 0}, {238, 90});
    gc.textTrash = ShadowedLabel(w, bagValue, "0/80", 52, vec4(1.0f)).text;
    gc.trashImageStatusColors = {kPill, Hex(0xE8503A, 0.95f)};
    gc.trashTextStatusColors = {vec4(1.0f), Hex(0xFFE14D)};

    // One box a counter, down the left edge under the backpack; each keeps its
    // own place so the others do not jump when one appears.
    std::vector<Box> boxes;
    for (const MaterialLook& look : MaterialLooks())
        boxes.push_back({look.boxName, IconSprite(look.icon), look.iconColor, game::MaterialOf(look.material)->label});
    for (const MaterialLook& look : MaterialLooks())
        boxes.push_back(
            {look.toyBoxName, IconSprite(look.toyIcon), look.toyColor, game::MaterialOf(look.material)->toyLabel});
    float y = -176.0f;
    for (const Box& b : boxes) {
        RectTransform& box = Ui(w, b.name, &top, {0.0f, 1.0f}, {0.0f, 1.0f}, {30, y}, {250, 92});
        HudPicture(box, panel, kPill, Image::Type::Sliced);
        RectTransform& iconBack = Ui(w, "IconBack", &box, {0.0f, 0.5f}, {0.5f, 0.5f}, {46, 0}, {78, 78});
        HudPicture(iconBack, IconSprite(Icon::Circle), Hex(b.color));
        RectTransform& icon = Ui(w, "Icon", &iconBack, vec2(0.5f), vec2(0.5f), vec2(0), {62, 62});
        HudPicture(icon, b.icon);
        RectTransform& value = Ui(w, "Value", &box, {1.0f, 0.5f}, {1.0f, 0.5f}, {-6, 0}, {150, 80});
        gc.*(b.label) = ShadowedLabel(w, value, "0", 50, vec4(1.0f)).text;
        box.gameObject().SetActive(false);
        y -= 102.0f;
    }

    // What slides in from the bottom stays above a bottom ad banner.
    RectTransform& safe = Ui(w, "SafeArea", &top, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
    Stretch(safe);
    safe.gameObject().AddComponent<BottomSafeArea>();
    w.Instantiate(AreaFoundBanner(), &safe.transform());
    return root;
}

}  // namespace content
