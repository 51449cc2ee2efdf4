#include "content/town/Hud.h"

#include <string>

#include "content/Look.h"
#include "content/ProgressionTemplates.h"
#include "content/icons/Icons.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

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
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    gc.UIIngame = &group;

    // Coins, top centre: the icon is where every coin of the town flies to.
    RectTransform& coins = Ui(w, "Coins", &top, {0.5f, 1.0f}, {0.5f, 1.0f}, {40, -40}, {340, 112});
    HudPicture(coins, panel, kPill, Image::Type::Sliced);
    RectTransform& coinIcon = Ui(w, "CoinIcon", &coins, {0.0f, 0.5f}, {0.5f, 0.5f}, {58, 2}, {124, 124});
    HudPicture(coinIcon, IconSprite(Icon::Coin));
    coinIcon.gameObject().tag = "CoinIconUI";
    RectTransform& coinValue = Ui(w, "CoinValue", &coins, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {250, 100});
    gc.textCoins = ShadowedLabel(w, coinValue, "0", 66, vec4(1.0f)).text;

    // The backpack, top left: its background pulses red while the bag is full.
    RectTransform& bag = Ui(w, "Backpack", &top, {0.0f, 1.0f}, {0.0f, 1.0f}, {24, -40}, {300, 112});
    gc.trashBgImage = &HudPicture(bag, panel, kPill, Image::Type::Sliced);
    RectTransform& bagIcon = Ui(w, "BagIcon", &bag, {0.0f, 0.5f}, {0.5f, 0.5f}, {58, 4}, {108, 108});
    HudPicture(bagIcon, IconSprite(Icon::TrashBag));
    RectTransform& bagValue = Ui(w, "BagValue", &bag, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 0}, {220, 90});
    gc.textTrash = ShadowedLabel(w, bagValue, "0/80", 56, vec4(1.0f)).text;
    gc.trashImageStatusColors = {kPill, Hex(0xE8503A, 0.95f)};
    gc.trashTextStatusColors = {vec4(1.0f), Hex(0xFFE14D)};

    // One box a counter, down the left edge under the backpack; each keeps its
    // own place so the others do not jump when one appears.
    const Box boxes[] = {
        {"MetalBox", IconSprite(Icon::Can), 0x9AA7B8, &game::GameController::textMetal},
        {"PlasticoBox", IconSprite(Icon::Bottle), 0x4FB3E8, &game::GameController::textPlastico},
        {"OrganicoBox", IconSprite(Icon::Banana), 0x7CC85A, &game::GameController::textOrganico},
        {"PapelBox", IconSprite(Icon::Box), 0xD9A25F, &game::GameController::textPapel},
        {"ToyRobotBox", IconSprite(Icon::Robot), 0xFF9F1C, &game::GameController::textToyRobot},
        {"ToyCatBox", IconSprite(Icon::Cat), 0xFF6FA8, &game::GameController::textToyCat},
        {"ToyCactusBox", IconSprite(Icon::Cactus), 0x3DD16B, &game::GameController::textToyCactus},
        {"ToyDragonBox", IconSprite(Icon::Dragon), 0xB36BFF, &game::GameController::textToyDragon},
    };
    float y = -176.0f;
    for (const Box& b : boxes) {
        RectTransform& box = Ui(w, b.name, &top, {0.0f, 1.0f}, {0.0f, 1.0f}, {30, y}, {230, 92});
        HudPicture(box, panel, kPill, Image::Type::Sliced);
        RectTransform& iconBack = Ui(w, "IconBack", &box, {0.0f, 0.5f}, {0.5f, 0.5f}, {46, 0}, {78, 78});
        HudPicture(iconBack, IconSprite(Icon::Circle), Hex(b.color));
        RectTransform& icon = Ui(w, "Icon", &iconBack, vec2(0.5f), vec2(0.5f), vec2(0), {62, 62});
        HudPicture(icon, b.icon);
        RectTransform& value = Ui(w, "Value", &box, {0.5f, 0.5f}, {0.5f, 0.5f}, {38, 0}, {140, 80});
        gc.*(b.label) = ShadowedLabel(w, value, "0", 50, vec4(1.0f)).text;
        box.gameObject().SetActive(false);
        y -= 102.0f;
    }

    w.Instantiate(AreaProgressBar(), &top.transform());
    w.Instantiate(AreaFoundBanner(), &top.transform());
    return root;
}

}  // namespace content
