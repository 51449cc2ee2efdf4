/*
 * Builds the accessory pick-up and the two offer popups as templates, each a name and a function
 * that fills a root object when the template is instantiated. The pick-up puts ring, model and
 * sparkles under the root, then hands them to an UnlockableAccesories component that runs them.
 * Both popups go through AccesoryOfferBody, which lays out the shared parts and wires the buttons
 * to the UIAccesoryOffer they are given; each popup then adds its own ribbon and lines to the body
 * it returns. Text that depends on the offer starts empty, and the component holds a pointer to
 * the label so it can be filled later.
 */
#include "content/AccesoryTemplates.h"

#include <string>

#include "content/Look.h"
#include "content/Parts.h"
#include "content/PlayerTemplate.h"
#include "content/icons/Icons.h"
#include "content/ui/Offers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/progression/AccesoryCatalogue.h"
#include "game/progression/UIAccesoryPopup.h"
#include "game/progression/UnlockableAccesories.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshHandle;
using engine::RectTransform;
using glm::vec2;
using glm::vec3;
using glm::vec4;

MeshHandle PickupRingMesh() {
    return Mesh::Cached("accesory.ring", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.9f, 0.05f, 28), At({0, 0.025f, 0}), Hex(0xFFF3C4));
        m.Append(*Mesh::Torus(0.88f, 0.06f, 28, 6), At({0, 0.07f, 0}), Hex(0xFFC83D));
        return m;
    });
}

// How big and how high a piece shows over its ring: worn pieces are small.
struct PickupPose {
    // Uniform scale of the Model object.
    float scale;
    // Height of the Item object above the pick-up's root, in its local space.
    float lift;
};
// The pose depends on the costume slot the catalogue gives, not on the single accessory, so a new
// hat gets the hat pose with no change here.
PickupPose PoseOf(game::Accesories a) {
    switch (game::AccesoryCatalogue::PieceOf(a).slot) {
        case game::CostumeSlot::Hat: return {2.4f, 1.0f};
        case game::CostumeSlot::Glass: return {2.6f, 1.3f};
        case game::CostumeSlot::Bag: return {1.8f, 1.0f};
        case game::CostumeSlot::Cloth: return {1.7f, 0.8f};
        case game::CostumeSlot::Vehicle: return {1.4f, 0.7f};
    }
    // Reached when the slot matches no case above; without it the function could end without
    // returning a value.
    return {2.0f, 1.0f};
}

engine::ParticleSystem& PickupSparkles(GameObject& obj) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = true;
    ps.startLifetime = engine::MinMaxFloat(0.8f, 1.3f);
    ps.startSpeed = engine::MinMaxFloat(0.4f, 1.0f);
    ps.startSize = engine::MinMaxFloat(0.07f, 0.14f);
    ps.startColor = engine::MinMaxColor(Hex(0xFFF6A8), Hex(0xFFC83D));
    // Negative, so the sparkles drift up instead of falling.
    ps.gravityModifier = -0.08f;
    // With lifetimes of 0.8 to 1.3 seconds, ten a second keeps roughly 8 to 13 sparkles alive at
    // once.
    ps.emission.rateOverTime = 10.0f;
    ps.shape.type = engine::ParticleShapeType::Sphere;
    ps.shape.radius = 0.7f;
    return ps;
}

// Positions count up from the bottom centre of the parent, so a taller body leaves these buttons
// where they are, measured from its lower edge.
engine::Button& ButtonBox(engine::World& w, RectTransform& parent, const char* name, vec2 pos, vec2 size, vec4 color) {
    return PanelButton(Ui(w, name, &parent, {0.5f, 0.0f}, {0.5f, 0.0f}, pos, size), color);
}

// The parts both offers share: the canvas, the body that fades in, the gift
// line, the watch button and the lose-it button under it. Returns the body.
RectTransform& AccesoryOfferBody(engine::World& w, GameObject& root, game::UIAccesoryOffer& offer, float height) {
    auto [body, group, area] = OfferPanel(root, {0, 150}, {940, height});
    offer.container = &group;

    RectTransform& gift = Ui(w, "Gift", &body, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 300}, {860, 80});
    offer.textGiftCoins = &Label(gift, "", 52, Hex(0x2B2540));

    // The handlers hold a Ref and test it before the call, so a tap that arrives after the offer
    // is gone does nothing.
    engine::Ref<game::UIAccesoryOffer> ref = &offer;
    engine::Button& watch = ButtonBox(w, body, "BtCollect", {0, 120}, {560, 160}, Hex(0xFF9F1C));
    watch.onClick.AddListener(offer, [ref] {
        if (ref) ref->ClickCollect();
    });
    auto& watchRect = *watch.gameObject().GetComponent<RectTransform>();
    Label(Ui(w, "Caption", &watchRect, vec2(0.5f), vec2(0.5f), {0, 16}, {520, 80}), "GET IT", 60, Hex(0xFFFFFF));
    Label(Ui(w, "Sub", &watchRect, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 14}, {520, 46}), "WATCH AD", 34, Hex(0x2B2540));

    // The lose-it button sits outside the body, so it shows on its own clock.
    RectTransform& lose = Ui(w, "BtLoseIt", &area, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 50}, {420, 90});
    // The offer gets the CanvasGroup, not the button, since it is the visibility of the whole
    // piece, caption included, that it controls.
    offer.btLoseIt = &lose.gameObject().AddComponent<engine::CanvasGroup>();
    PanelButton(lose, Hex(0x2B2540, 0.55f)).onClick.AddListener(offer, [ref] {
        if (ref) ref->ClickLoseIt();
    });
    Label(Ui(w, "Caption", &lose, vec2(0.5f), vec2(0.5f), vec2(0), {400, 80}), "No, thanks", 44, Hex(0xFFFFFF));
    return body;
}

}  // namespace

// The options are captured by value, because the function runs at instantiation, long after this
// parameter is gone.
engine::Template AccesoryPickup(AccesoryPickupOptions o) {
    return {std::string("Accesory") + game::ToString(o.accesory), [o](GameObject& root) {
                root.name = std::string("Accesory ") + game::ToString(o.accesory);
                auto& box = root.AddComponent<engine::BoxCollider>(vec3(1.8f, 2.0f, 1.8f), true);
                // The box is 2 high, so a centre at 1 makes it reach from the ground to 2.
                box.SetCenter({0.0f, 1.0f, 0.0f});
                Show(Child(root, "Ring"), PickupRingMesh());
                const PickupPose pose = PoseOf(o.accesory);
                // Item carries the lift and Model below it the scale, so moving or turning Item
                // leaves the size alone. A hat gives Item at height 1.0 and Model at scale 2.4.
                GameObject& item = Child(root, "Item", {0.0f, pose.lift, 0.0f});
                GameObject& model = Child(item, "Model");
                model.transform().SetLocalScale(vec3(pose.scale));
                Show(model, AccesoryMesh(o.accesory), vec3(0.08f)).castShadows = true;
                GameObject& glitter = Child(root, "Sparkles", {0.0f, 1.0f, 0.0f});
                auto& pickup = root.AddComponent<game::UnlockableAccesories>();
                pickup.itemToPick = &item;
                pickup.particleSystem = &PickupSparkles(glitter);
                pickup.collider = &box;
                pickup.accesoryType = o.accesory;
                pickup.isSpawnable = o.isSpawnable;
            }};
}

engine::Template AccesoryPopup() {
    return {"UIAccesory", [](GameObject& root) {
                engine::World& w = root.world();
                auto& popup = root.AddComponent<game::UIAccesoryPopup>();
                RectTransform& body = AccesoryOfferBody(w, root, popup, 620);
                popup.textName = &OfferRibbon(body, 720, Hex(0x5B8DEF), "Name", "", 62);
                popup.textDesc = &Label(Ui(w, "Description", &body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -100}, {860, 90}),
                                        "", 44, Hex(0x4A4560));
            }};
}

engine::Template AccesoryRetakePopup() {
    return {"UIAccesoryRetake", [](GameObject& root) {
                engine::World& w = root.world();
                auto& popup = root.AddComponent<game::UIAccesoryRetake>();
                RectTransform& body = AccesoryOfferBody(w, root, popup, 760);
                OfferRibbon(body, 760, Hex(0xE8503A), "Title", "RIDE AGAIN!", 62);
                // The 120 is plain text, not read from a setting, so it has to be kept in step by
                // hand with the time the vehicle is lent.
                Label(Ui(w, "Line", &body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -95}, {860, 70}), "Keep it for 120 seconds",
                      42, Hex(0x4A4560));
                RectTransform& preview = Ui(w, "Preview", &body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -250}, {200, 200});
                // Starts with no sprite; the two icons below are the ones the popup can choose
                // from.
                popup.uiPreview = &Picture(preview, engine::SpriteId::None);
                popup.spriteSkate = IconSprite(Icon::Skate);
                popup.spriteScooter = IconSprite(Icon::Scooter);
            }};
}

}  // namespace content
