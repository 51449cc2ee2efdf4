/*
 * Builds the things players spend coins on, and the UI that reports progress, as templates whose
 * functions run when an instance is made. UnlockablePad creates a locked and an unlocked look side
 * by side and gives both to one Unlockeable; the price bar it writes to also drives the ring on
 * the ground. The upgrade panels combine PanelFrame, which makes the sliding window, with
 * UpgradeRow, which creates the labels and buttons and stores them in UIButtonUpdate. Small
 * components poll GameController::Instance each frame and do nothing while it is null. The
 * remaining templates are the stand's arrow, the area banner and the progress bar.
 */
#include "content/ProgressionTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/Look.h"
#include "content/icons/Icons.h"
#include "content/ui/UnlockMoment.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/progression/BouncingUpgrades.h"
#include "game/progression/UIAreaFoundBanner.h"
#include "game/progression/UIAreaProgress.h"
#include "game/progression/UIButtonUpdate.h"
#include "game/progression/Unlockeable.h"
#include "game/ui/UIPopupStore.h"

namespace content {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::RectTransform;
using engine::World;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// ---- small builders ----------------------------------------------------------

GameObject& Part(World& w, const std::string& name, GameObject& parent, engine::MeshHandle mesh, vec3 at,
                 const Material& material) {
    // The position is local to the parent, and parenting decides when the part shows: under the
    // locked or unlocked holder of a pad it appears and vanishes with that holder.
    GameObject& o = w.CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    return o;
}

engine::SpriteId Panel() { return IconSprite(Icon::Panel); }
engine::SpriteId Circle() { return IconSprite(Icon::Circle); }

const vec4 kWhite{1.0f};

// ---- the fill ring -----------------------------------------------------------

// Lays the paid fraction of a pad out on the ground as a band that sweeps
// round like a clock hand: it follows the fill amount the unlockable writes
// into its price bar, so the two never disagree.
class FillRing : public engine::Component {
public:
    // Filled in late by BuildLockedLook, because the price bar is made after the ring. Until then,
    // or if the image is gone, LateUpdate leaves the ring as it is.
    engine::Ref<engine::Image> source;
    float innerRadius = 1.0f, outerRadius = 1.3f;

    void LateUpdate() override {
        auto* image = source.Get();
        auto* ring = gameObject().GetComponent<engine::MeshRenderer>();
        if (!image || !ring) return;
        // Clamping keeps the band within one turn and rounding limits it to whole degrees: 0.5
        // gives 180, and 0.001 gives 0.36, which rounds to 0 and shows nothing.
        int degrees = static_cast<int>(std::lround(std::clamp(image->fillAmount, 0.0f, 1.0f) * 360.0f));
        // A new mesh is made only when the whole degree changes, so a pad nobody is paying into
        // costs no rebuild per frame.
        if (degrees == _shown) return;
        _shown = degrees;
        // At zero there is no band to draw, so the renderer is switched off and the old mesh stays
        // in place unseen.
        ring->visible = degrees > 0;
        if (degrees > 0) ring->mesh = Mesh::RingSegment(innerRadius, outerRadius, 0.0f, static_cast<float>(degrees));
    }

private:
    // -1 can't come out of the rounding, so the first LateUpdate is sure to apply the real value,
    // zero included.
    int _shown = -1;
};

// ---- unlockable pads -----------------------------------------------------------

void BuildLockedLook(World& w, GameObject& locked, game::Unlockeable& piece, const UnlockablePadOptions& o) {
    // The circle fits the shorter side of the pad with a margin of 15%: a 4 by 3 pad gives 3 * 0.5
    // * 0.85 = 1.275. The ring takes the outer 22% of that radius.
    const float radius = std::min(o.padSize.x, o.padSize.z) * 0.5f * 0.85f;
    // The layers are stacked by height: this disc ends at 0.04, the track lies at 0.05 and the
    // fill at 0.06. At equal heights they would flicker through one another.
    Part(w, "Pad", locked, Mesh::Cylinder(radius, 0.04f, 40), vec3(0, 0.02f, 0), Flat(0xFFF3C4, 0.45f));
    Part(w, "Ring Track", locked, Mesh::RingSegment(radius * 0.78f, radius, 0.0f, 360.0f), vec3(0, 0.05f, 0),
         Flat(0xFFFFFF, 0.55f));
    // Starts as a one-degree sliver only so that the renderer has a mesh; FillRing replaces or
    // hides it on its first run.
    GameObject& fill = Part(w, "Ring Fill", locked, Mesh::RingSegment(radius * 0.78f, radius, 0.0f, 1.0f),
                            vec3(0, 0.06f, 0), Flat(0xFFC83D));
    auto& ring = fill.AddComponent<FillRing>();
    ring.innerRadius = radius * 0.78f;
    ring.outerRadius = radius;

    // The price, standing over the pad and leaning back toward the camera.
    GameObject& priceObj = w.CreateGameObject("Price", &locked.transform());
    RectTransform& price = priceObj.AddComponent<RectTransform>();
    auto& canvas = priceObj.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    price.SetSizeDelta({320, 150});
    priceObj.transform().SetLocalPosition({0, 1.1f, 0});
    priceObj.transform().SetEulerAngles({35.0f, 0.0f, 0.0f});
    // Turns canvas units into world units: 320 by 150 becomes about 2.08 by 0.98.
    priceObj.transform().SetLocalScale(vec3(0.0065f));
    RectTransform& back = Ui(w, "Back", &price, vec2(0.5f), vec2(0.5f), vec2(0), {320, 150});
    Picture(back, Panel(), Hex(0x2B2540, 0.7f), engine::Image::Type::Sliced);
    RectTransform& coin = Ui(w, "Coin", &price, {0.0f, 0.5f}, vec2(0.5f), {62, 14}, {84, 84});
    Picture(coin, IconSprite(Icon::Coin));
    RectTransform& value = Ui(w, "Cost", &price, {0.5f, 0.5f}, vec2(0.5f), {40, 14}, {220, 90});
    // Shows the cost the piece holds at the moment of building. UnlockablePad sets none itself, so
    // the label is stored in costText for the piece to rewrite.
    piece.costText = &Label(value, std::to_string(piece.cost), 72, kWhite);
    RectTransform& barBack = Ui(w, "Bar", &price, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 14}, {270, 20});
    Picture(barBack, Panel(), Hex(0x000000, 0.35f), engine::Image::Type::Sliced);
    RectTransform& bar = Ui(w, "Fill", &barBack, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
    Stretch(bar);
    auto& percent = Picture(bar, engine::SpriteId::None, Hex(0xFFC83D), engine::Image::Type::Filled);
    // A filled image is cropped by fillAmount, so the bar keeps its stretched size and shows a
    // growing part of it.
    percent.fillMethod = engine::Image::FillMethod::Horizontal;
    percent.fillAmount = 0.0f;
    piece.percentImage = &percent;
    // The piece writes fillAmount on this image and the ring reads it from the same object, so no
    // separate progress value exists.
    ring.source = &percent;

    // Must match the branches in UnlockablePad: a bridge with its own built template gets neither
    // rope, planks nor gate.
    if (o.unlockableName == game::UnlockableNames::Bridge_Unlocked && !o.built) {
        // A rope across the bridge head, strung between two posts so it reads
        // as a barrier and not as a bar floating over the water.
        const float ropeZ = o.padSize.z * 0.5f + 0.2f;
        // Being a child of the locked look, the barrier goes away with it on purchase. The rope is
        // 3.0 long and so ends exactly at the posts at x = -1.5 and 1.5.
        Part(w, "Rope", locked, Mesh::Box({3.0f, 0.08f, 0.08f}), vec3(0, 0.7f, ropeZ), Material::Hex(0xE8503A));
        for (float side : {-1.5f, 1.5f})
            Part(w, "Rope Post", locked, Mesh::RoundedBox({0.16f, 0.9f, 0.16f}, 0.04f), vec3(side, 0.4f, ropeZ),
                 Material::Hex(0x8A5A35));
    }
}

// Closes the gap under an unbought bridge to the player, hidden or not, and
// opens it for good once the bridge is bought.
class BridgeGate : public engine::Component {
public:
    engine::Ref<game::Unlockeable> piece;
    void LateUpdate() override {
        // Also opens if the piece no longer exists, so no invisible wall is left behind. Once
        // inactive, this object gets no more LateUpdate calls and therefore can't close again by
        // itself.
        if (auto* p = piece.Get(); !p || p->IsUnlocked()) gameObject().SetActive(false);
    }
};

// Every child pops in on its own when bought, so the planks lay themselves
// one after another from the pad outward.
void BuildBridge(World& w, GameObject& unlocked, const UnlockablePadOptions& o) {
    // The bridge begins at the pad's far edge, on the +z side.
    const float start = o.padSize.z * 0.5f;
    // Aims for planks about 0.8 long and then stretches the step to fill the length exactly. For a
    // length of 6, 6 / 0.8 = 7.5 gives 7 planks and a step of 0.857. The minimum of two also keeps
    // the division below from meeting zero.
    const int planks = std::max(2, static_cast<int>(o.bridgeLength / 0.8f));
    const float step = o.bridgeLength / static_cast<float>(planks);
    for (int i = 0; i < planks; ++i) {
        unsigned wood = i % 2 ? 0xB9814F : 0xC98F5A;
        // The half step puts each plank in the middle of its slot. It covers 86% of the step, so
        // with a step of 0.857 a gap of 0.12 stays open between planks.
        Part(w, "Plank " + std::to_string(i), unlocked, Mesh::RoundedBox({2.8f, 0.18f, step * 0.86f}, 0.04f),
             vec3(0, 0.05f, start + step * (static_cast<float>(i) + 0.5f)), Material::Hex(wood));
    }
    for (float side : {-1.45f, 1.45f}) {
        GameObject& rail = Part(w, side < 0 ? "Rail L" : "Rail R", unlocked, Mesh::Box({0.12f, 0.12f, o.bridgeLength}),
                                vec3(side, 0.75f, start + o.bridgeLength * 0.5f), Material::Hex(0x8A5A35));
        // Five posts at the quarter points, measured from the rail's centre: for a length of 6 at
        // z -3, -1.5, 0, 1.5 and 3. They are children of the rail, not of the unlocked look, so a
        // whole side pops in as one piece.
        for (int p = 0; p <= 4; ++p)
            Part(w, "Post", rail, Mesh::Box({0.14f, 0.8f, 0.14f}),
                 vec3(0, -0.38f, -o.bridgeLength * 0.5f + o.bridgeLength * static_cast<float>(p) / 4.0f),
                 Material::Hex(0x8A5A35));
    }
}

}  // namespace

engine::Template UnlockablePad(UnlockablePadOptions o) {
    std::string name = o.name;
    // The options are captured by copy because this function runs later, possibly more than once,
    // when the caller's own object may be gone.
    return {name, [o](GameObject& root) {
                World& w = root.world();
                root.name = o.name;
                root.tag = "Unlockable";
                // A trigger, so the player can walk onto the pad. Raising the centre by half the
                // height makes the box stand on the ground.
                root.AddComponent<engine::BoxCollider>(o.padSize, true).SetCenter({0, o.padSize.y * 0.5f, 0});
                auto& piece = root.AddComponent<game::Unlockeable>();
                piece.unlockableName = o.unlockableName;
                piece.unlockableID = o.unlockableID;
                piece.itemNumber = o.itemNumber;
                piece.isHidden = o.isHidden;
                piece.askRating = o.askRating;
                root.AddComponent<UnlockMoment>().title = o.momentTitle;

                GameObject& locked = w.CreateGameObject("WhenLocked", &root.transform());
                GameObject& unlocked = w.CreateGameObject("WhenUnlocked", &root.transform());
                // Both looks exist from the start; buying only has to switch from one holder to
                // the other.
                piece.whenLocked = &locked;
                piece.whenUnlocked = &unlocked;
                BuildLockedLook(w, locked, piece, o);
                // A template of its own wins over the other two cases, even for a bridge. Without
                // one, a bridge is laid from planks and anything else gets a plain plinth.
                if (o.built) {
                    w.Instantiate(o.built, &unlocked.transform());
                } else if (o.unlockableName == game::UnlockableNames::Bridge_Unlocked) {
                    BuildBridge(w, unlocked, o);
                    // The gate hangs on the root, outside both looks, so switching or hiding those
                    // leaves it standing. Only BridgeGate removes it.
                    GameObject& gate = w.CreateGameObject("Gate", &root.transform());
                    gate.transform().SetLocalPosition({0, 1.0f, o.padSize.z * 0.5f + o.bridgeLength * 0.5f});
                    // Without the trigger flag used for the pad, this box is solid. It stands from
                    // the ground up to 2.0, is wider than the 2.8 planks and runs the full length
                    // of the gap.
                    gate.AddComponent<engine::BoxCollider>(vec3(3.2f, 2.0f, o.bridgeLength));
                    gate.AddComponent<BridgeGate>().piece = &piece;
                } else {
                    Part(w, "Plinth", unlocked, Mesh::RoundedBox({2.4f, 0.3f, 2.4f}, 0.08f), vec3(0, 0.15f, 0),
                         Material::Hex(0x7FB7E8));
                }
            }};
}

// One-way: next is added to piece's list, while next itself stays unchanged. Nothing checks for an
// existing entry, so linking the same pair twice lists it twice.
void Link(game::Unlockeable& piece, game::Unlockeable& next) { piece.listUnlockables.emplace_back(&next); }

// ---- upgrades panels ---------------------------------------------------------------

namespace {

// Called once per row while it is built, so the number of bars stays fixed afterwards. Eleven
// levels give 10 bars and twenty are cut to 12; with no controller, or only one level, the result
// is 10.
int BarCount(game::UpdateType type) {
    const game::GameController* gc = game::GameController::Instance;
    int levels = 0;
    if (gc) {
        switch (type) {
            case game::UpdateType::PlayerVacuum: levels = gc->GetMaxLevelVacuum(); break;
            case game::UpdateType::PlayerSpeed: levels = gc->GetMaxLevelSpeed(); break;
            case game::UpdateType::PlayerBackpack: levels = gc->GetMaxLevelBackpack(); break;
            case game::UpdateType::PlayerMachine: levels = gc->GetMaxLevelMachine(); break;
        }
    }
    // One bar per level above the first; a town without tables yet shows ten.
    return levels > 1 ? std::min(levels - 1, 12) : 10;
}

// Beside an upgrade's name, what the player has now; the button's own line
// under it says what the next level gives, so a row reads "now -> next".
class UpgradeNow : public engine::Component {
public:
    game::UpdateType type = game::UpdateType::PlayerSpeed;
    // Tells coin machines apart; the three player upgrades don't read it.
    int id = 0;
    engine::Ref<engine::Text> label;

    void Update() override {
        const game::GameController* gc = game::GameController::Instance;
        engine::Text* t = label.Get();
        if (!gc || !t) return;
        const game::GameData data;
        std::string now;
        switch (type) {
            // Levels are stored from 0 and shown from 1, so a stored 0 reads "LEVEL 1".
            case game::UpdateType::PlayerSpeed: now = "LEVEL " + std::to_string(gc->levelSpeed + 1); break;
            case game::UpdateType::PlayerVacuum: now = "LEVEL " + std::to_string(gc->levelVacuum + 1); break;
            // For bag and machine the capacity at the present level is shown instead of a level
            // number, as that is what the upgrade changes for the player.
            case game::UpdateType::PlayerBackpack: now = std::to_string(data.GetBagLimit(gc->levelBackpack)); break;
            case game::UpdateType::PlayerMachine:
                now = std::to_string(data.GetCoinMachineGarbageLimit(gc->GetLevelMachine(id)));
                break;
        }
        // Compares first so the text is set only when it has changed, though the line is worked
        // out each frame.
        if (t->text() != "NOW " + now) t->SetText("NOW " + now);
    }
};

engine::Button& MakeButton(RectTransform& rt, vec4 color) {
    Picture(rt, Panel(), color, engine::Image::Type::Sliced);
    return rt.gameObject().AddComponent<engine::Button>();
}

// Makes one upgrade's row and stores its labels, icons and actions in a UIButtonUpdate on the row.
// y counts from the top of the frame, so lower rows have more negative values. Texts passed as ""
// are left for the components to fill.
void UpgradeRow(World& w, RectTransform& frame, game::UpdateType type, int id, float y, const char* title,
                engine::SpriteId iconSprite) {
    RectTransform& row = Ui(w, title, &frame, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, y}, {940, 200});
    Picture(row, Panel(), Hex(0xEEF3FA), engine::Image::Type::Sliced);
    auto& button = row.gameObject().AddComponent<game::UIButtonUpdate>();
    button.updateType = type;
    button.id = id;
    button.spriteCoinOn = IconSprite(Icon::Coin);
    button.spriteCoinOff = IconSprite(Icon::Lock);  // beside a price the purse cannot reach

    RectTransform& iconBack = Ui(w, "Icon Back", &row, {0.0f, 0.5f}, vec2(0.5f), {100, 0}, {150, 150});
    Picture(iconBack, Circle(), Hex(0x5B8DEF));
    RectTransform& icon = Ui(w, "Icon", &iconBack, vec2(0.5f), vec2(0.5f), vec2(0), {110, 110});
    button.icon = &Picture(icon, iconSprite);

    RectTransform& name = Ui(w, "Title", &row, {0.0f, 1.0f}, {0.0f, 1.0f}, {195, -18}, {230, 50});
    Label(name, title, 40, kInk, engine::Text::Alignment::Left);
    RectTransform& nowRect = Ui(w, "Now", &row, {0.0f, 1.0f}, {0.0f, 1.0f}, {430, -22}, {200, 46});
    auto& now = row.gameObject().AddComponent<UpgradeNow>();
    now.type = type;
    now.id = id;
    now.label = &Label(nowRect, "", 30, Hex(0x6B7A90), engine::Text::Alignment::Left);
    RectTransform& nextTag = Ui(w, "Next", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {195, 4}, {100, 56});
    Label(nextTag, "NEXT", 26, Hex(0x6B7A90), engine::Text::Alignment::Left);
    RectTransform& desc = Ui(w, "Description", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {285, 4}, {330, 56});
    button.description = &Label(desc, "", 34, Hex(0x4A4560), engine::Text::Alignment::Left);

    // This object holds nothing but the bars, in order, so child i of levelStatusParent is bar i.
    GameObject& bars = w.CreateGameObject("Levels", &row.transform());
    RectTransform& barsRect = bars.AddComponent<RectTransform>();
    barsRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    barsRect.SetPivot({0.0f, 0.0f});
    barsRect.SetSizeDelta({420, 24});
    barsRect.SetAnchoredPosition({195, 28});
    const int count = BarCount(type);
    // Shares 420 units among the bars with 6 between them, at most 34 wide. Ten bars would get 36
    // and are held to 34; twelve get 35 - 6 = 29, and 12 * 35 = 420 just fits.
    const float width = std::min(34.0f, 420.0f / static_cast<float>(count) - 6.0f);
    for (int i = 0; i < count; ++i) {
        RectTransform& bar = Ui(w, "Bar", &barsRect, {0.0f, 0.5f}, {0.0f, 0.5f},
                                {static_cast<float>(i) * (width + 6.0f), 0}, {width, 22});
        Picture(bar, Panel(), button.grayColor, engine::Image::Type::Sliced);
    }
    button.levelStatusParent = &bars;

    // The action side: the price line over whichever action is offered.
    RectTransform& side = Ui(w, "Action", &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20, 0}, {280, 180});
    RectTransform& coin = Ui(w, "Coin", &side, {0.0f, 1.0f}, {0.0f, 1.0f}, {18, -4}, {52, 52});
    button.coinIcon = &Picture(coin, IconSprite(Icon::Coin));
    RectTransform& cost = Ui(w, "Cost", &side, {0.0f, 1.0f}, {0.0f, 1.0f}, {80, -2}, {190, 56});
    button.cost = &Label(cost, "", 42, kInk, engine::Text::Alignment::Left);

    // The click handlers keep this reference and test it before use, so a click that arrives after
    // the row is gone does nothing.
    engine::Ref<game::UIButtonUpdate> ref = &button;
    // Buy, Watch Video and Price Only share the same spot and size, so only one may be active at a
    // time. The row starts with Buy showing and the other two switched off.
    RectTransform& buy = Ui(w, "Buy", &side, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 4}, {260, 104});
    MakeButton(buy, Hex(0x32D96A)).onClick.AddListener(button, [ref] {
        if (ref) ref->ClickBuy();
    });
    RectTransform& buyText = Ui(w, "Caption", &buy, vec2(0.5f), vec2(0.5f), vec2(0), {240, 80});
    button.buyTextUp = &Label(buyText, "UPGRADE", 40, kWhite);
    button.btBuy = &buy.gameObject();

    RectTransform& video = Ui(w, "Watch Video", &side, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 4}, {260, 104});
    MakeButton(video, Hex(0xFF9F1C)).onClick.AddListener(button, [ref] {
        if (ref) ref->ClickWatchVideo();
    });
    RectTransform& up = Ui(w, "Up", &video, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -6}, {240, 50});
    button.watchVideoTextUp = &Label(up, "FREE", 38, kWhite);
    RectTransform& down = Ui(w, "Down", &video, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 8}, {240, 40});
    button.watchVideoTextDown = &Label(down, "WATCH AD", 28, kWhite);
    button.btWatchVideo = &video.gameObject();
    video.gameObject().SetActive(false);

    RectTransform& plain = Ui(w, "Price Only", &side, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 4}, {260, 104});
    Picture(plain, Panel(), Hex(0xB9CFE2), engine::Image::Type::Sliced);
    RectTransform& plainText = Ui(w, "Price", &plain, vec2(0.5f), vec2(0.5f), vec2(0), {240, 80});
    button.costPriceText = &Label(plainText, "", 40, Hex(0x6B7A90));
    button.costObject = &plain.gameObject();
    plain.gameObject().SetActive(false);
}

// The panel's canvas and its sliding frame; returns the frame.
RectTransform& PanelFrame(World& w, GameObject& root, game::GameUI ui, int objectID, float height, const char* title) {
    RectTransform* top = &ScreenCanvas(root, 20, 1.0f);

    // Starts hidden below the screen: at a height of 820 the bottom edge lies at -880 and the top
    // at -60.
    RectTransform& frame = Ui(w, "Frame", top, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, -height - 60}, {1000, height});
    Picture(frame, Panel(), Hex(0xFFFFFF), engine::Image::Type::Sliced);
    auto& store = frame.gameObject().AddComponent<game::UIPopupStore>();
    store.gameUI = ui;
    store.objectID = objectID;
    store._frameRect = &frame;
    // Must equal the starting position given to the frame above, so that the slide begins, and
    // ends on closing, where the frame is out of sight. Open, its bottom edge rests at 150.
    store.iniY = -height - 60.0f;
    store.targetY = 150.0f;

    RectTransform& heading = Ui(w, "Heading", &frame, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -26}, {700, 80});
    Label(heading, title, 56, kInk);
    // Anchored to the frame's top right corner and set 40 inward, so the button stays there
    // whatever height the panel has.
    RectTransform& close = Ui(w, "Close", &frame, {1.0f, 1.0f}, vec2(0.5f), {-40, -40}, {110, 110});
    Picture(close, Circle(), Hex(0xE8503A));
    RectTransform& x = Ui(w, "X", &close, vec2(0.5f), vec2(0.5f), vec2(0), {80, 80});
    Label(x, "X", 54, kWhite);
    engine::Ref<game::UIPopupStore> ref = &store;
    close.gameObject().AddComponent<engine::Button>().onClick.AddListener(store, [ref] {
        if (ref) ref->ClickClose();
    });
    return frame;
}

}  // namespace

engine::Template PlayerUpgradesPanel() {
    return {"UIPlayer", [](GameObject& root) {
                World& w = root.world();
                // Rows are 200 high with 20 between them, starting at -130, -350 and -570. The
                // last ends at -770, which leaves 50 of the 820 as a margin; a fourth row needs
                // 220 more.
                RectTransform& frame = PanelFrame(w, root, game::GameUI::PlayerUI, 0, 820, "UPGRADES");
                UpgradeRow(w, frame, game::UpdateType::PlayerSpeed, 0, -130, "RUNNING", IconSprite(Icon::Arrow));
                UpgradeRow(w, frame, game::UpdateType::PlayerVacuum, 0, -350, "VACUUM",
                           engine::SpriteRegistry::Register("vacuum"));
                UpgradeRow(w, frame, game::UpdateType::PlayerBackpack, 0, -570, "BACKPACK", IconSprite(Icon::TrashBag));
            }};
}

engine::Template CoinMachinePanel(int id) {
    return {"UICoinMachine" + std::to_string(id), [id](GameObject& root) {
                World& w = root.world();
                // The id goes both to the panel, as the object it belongs to, and to the row,
                // which uses it to look up that machine's level. The two must agree or the panel
                // would show another machine's numbers.
                RectTransform& frame = PanelFrame(w, root, game::GameUI::MachineCoins, id, 380, "COIN MACHINE");
                UpgradeRow(w, frame, game::UpdateType::PlayerMachine, id, -130, "MACHINE", IconSprite(Icon::Gear));
            }};
}

// The stand's marker steps aside while its panel is open: the camera then
// looks down at the character, and the arrow would sit on its head.
class HideWhilePanelOpen : public engine::Component {
public:
    engine::Ref<GameObject> marker;
    void LateUpdate() override {
        const game::GameController* gc = game::GameController::Instance;
        GameObject* m = marker.Get();
        if (!gc || !m) return;
        // Needs both an open UI and an upgrade camera with a priority above zero. A window that
        // opens without that camera leaves the arrow visible.
        bool open = gc->currentOpenUI.Get() != nullptr && gc->vCamUpgrades && gc->vCamUpgrades->priority > 0;
        // Equal values mean the marker is in the wrong state, shown while open or hidden while
        // closed, so SetActive is called only when something has to change.
        if (m->activeSelf() == open) m->SetActive(!open);
    }
};

engine::Template UpgradeStandArrow() {
    return {"UpgradeStandArrow", [](GameObject& root) {
                World& w = root.world();
                // The arrow bobs along its own z; the pivot turns that z to world up.
                GameObject& pivot = w.CreateGameObject("Pivot", &root.transform());
                pivot.transform().SetLocalPosition({0, 3.4f, 0});
                // Sits on the root and hides the pivot below it. On the pivot itself it would stop
                // with the first hide and never bring the arrow back.
                root.AddComponent<HideWhilePanelOpen>().marker = &pivot;
                pivot.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
                GameObject& arrow = w.CreateGameObject("Arrow", &pivot.transform());
                // The movement is on this object and the shapes are on a child, so the bobbing and
                // the turn of the cone don't disturb each other.
                arrow.AddComponent<game::BouncingUpgrades>();
                GameObject& look =
                    Part(w, "Cone", arrow, Mesh::Cone(0.45f, 0.8f, 20), vec3(0), Material::Hex(0x32D96A));
                // Adds a second quarter turn to the pivot's, 180 degrees in all, so the cone's tip
                // points down at the stand.
                look.transform().SetLocalRotation(glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f))));
                // In this turned space -y is up in the world, so the shaft stands above the cone.
                // It spans -1.1 to -0.4 and meets the cone's base at -0.4.
                Part(w, "Shaft", look, Mesh::Cylinder(0.18f, 0.7f, 16), vec3(0, -0.75f, 0), Material::Hex(0x32D96A));
            }};
}

// ---- HUD parts -----------------------------------------------------------------------

engine::Template AreaFoundBanner() {
    return {"AreaFoundBanner", [](GameObject& root) {
                World& w = root.world();
                RectTransform& rt = root.AddComponent<RectTransform>();
                rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
                rt.SetPivot(vec2(0.5f));
                rt.SetSizeDelta({820, 150});
                // The pivot is at the centre and the height is 150, so the top edge lies at -125,
                // clear of the screen's lower border.
                rt.SetAnchoredPosition({0, -200});  // out of sight below the screen
                Picture(rt, Panel(), Hex(0xFFC83D), engine::Image::Type::Sliced);
                RectTransform& text = Ui(w, "Text", &rt, vec2(0.5f), vec2(0.5f), vec2(0), {780, 120});
                Label(text, "NEW AREA FOUND!", 64, kInk);
                root.AddComponent<game::UIAreaFoundBanner>();
            }};
}

engine::Template AreaProgressBar() {
    return {"AreaProgress", [](GameObject& root) {
                World& w = root.world();
                RectTransform& rt = root.AddComponent<RectTransform>();
                rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
                rt.SetPivot({0.5f, 1.0f});
                rt.SetSizeDelta({520, 70});
                rt.SetAnchoredPosition({0, -190});
                Picture(rt, Panel(), Hex(0x2B2540, 0.55f), engine::Image::Type::Sliced);
                RectTransform& area = Ui(w, "Fill Area", &rt, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
                // Leaves a border of 8 around the fill, so the dark panel frames it.
                Stretch(area, vec2(8));
                // Given no size of its own: the slider receives it as fillRect and sets how far it
                // extends.
                RectTransform& fill = Ui(w, "Fill", &area, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
                Picture(fill, Panel(), Hex(0x32D96A), engine::Image::Type::Sliced);
                auto& slider = root.AddComponent<engine::Slider>();
                // The bar only displays progress, so touches must not drag it.
                slider.interactable = false;
                slider.fillRect = &fill;
                RectTransform& label = Ui(w, "Label", &rt, vec2(0.5f), vec2(0.5f), vec2(0), {500, 60});
                auto& progress = root.AddComponent<game::UIAreaProgress>();
                progress.slider = &slider;
                // A starting text, to be replaced through message once the progress component has
                // real counts.
                progress.message = &Label(label, "UNLOCKED 0/13", 38, kWhite);
            }};
}

}  // namespace content
