/*
 * Builds the coin economy's objects in code: coins and bursts, the garbage machine with its belt
 * and shredder, the stores, the upgrade stand and the info zones. The template functions return a
 * name and a builder, and the builder fills in a root object with children, colliders, visuals and
 * game components, then points those components at the pieces they drive. Options are captured by
 * value, because a builder runs after the call that made it has returned. Meshes come from
 * Mesh::Cached under a text key, so a key has to spell out the values its shape depends on. In
 * local space y is up and the side facing the player is negative z, which the hatch, the counters
 * and their triggers rely on.
 */
#include "content/EconomyTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Look.h"
#include "content/MaterialLooks.h"
#include "content/Parts.h"
#include "content/audio/Sounds.h"
#include "content/icons/Icons.h"
#include "content/showcase/ShowcaseMeshes.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Materials.h"
#include "game/economy/CoinGroup.h"
#include "game/economy/Coins.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineAParticle.h"
#include "game/economy/StorePlayer.h"
#include "game/economy/StorePlayerDesc.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshHandle;
using game::GameUI;
using game::TrashType;
using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kPi = 3.14159265f;

// ---- meshes -----------------------------------------------------------------

// A coin standing on its edge, its face toward local x; spun about local z.
MeshHandle CoinMesh() {
    // The three parts grow in thickness, 0.07, 0.09 and 0.1, so the inner disc and the mark stand
    // slightly proud of the rim on both faces instead of lying in the same plane and flickering.
    return Mesh::Cached("economy.coin", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.3f, 0.07f, 14), At({0, 0, 0}, {0, 0, 90}), Hex(0xFFB81F));
        m.Append(*Mesh::Cylinder(0.21f, 0.09f, 14), At({0, 0, 0}, {0, 0, 90}), Hex(0xFFE27A));
        m.Append(*Mesh::Box({0.1f, 0.2f, 0.06f}), At({0, 0, 0}), Hex(0xF39A12));
        return m;
    });
}

// A gear lying flat, teeth all round, so its turning reads from above.
MeshHandle GearMesh(float radius, unsigned color) {
    // The key holds the radius in whole hundredths, so two radii that agree to that digit share
    // one mesh. The colour is part of the key because it is baked into the mesh.
    return Mesh::Cached(
        "economy.gear." + std::to_string(static_cast<int>(radius * 100)) + "." + std::to_string(color), [=] {
            Mesh m;
            m.Append(*Mesh::Cylinder(radius, 0.35f, 18), At({0, 0, 0}), Hex(color));
            m.Append(*Mesh::Cylinder(radius * 0.35f, 0.42f, 12), At({0, 0, 0}), Hex(0x3B3F4A));
            const int teeth = 10;
            for (int i = 0; i < teeth; ++i) {
                // Ten teeth stand 36 degrees apart. The same angle gives the place on the rim and
                // the tooth's own yaw, so the 0.22 side points outward, with half of it sunk in
                // the wheel and 0.11 sticking out.
                float a = 360.0f * i / teeth;
                float r = glm::radians(a);
                // A little under the wheel's top, which is level with the housing's rim.
                m.Append(*Mesh::Box({0.18f, 0.28f, 0.22f}),
                         At({std::sin(r) * radius, -0.01f, std::cos(r) * radius}, {0, a, 0}), Hex(0xDDE2EA));
            }
            return m;
        });
}

// The hopper: a boxy machine with a funnel on top, a coin slot and stripes.
MeshHandle MachineBodyMesh() {
    return Mesh::Cached("economy.machine.body", [] {
        Mesh m;
        m.Append(*Mesh::Box({3.4f, 0.3f, 2.8f}), At({0, 0.15f, 0}), Hex(0x5C6274));
        m.Append(*Mesh::RoundedBox({3.0f, 2.2f, 2.4f}, 0.2f), At({0, 1.35f, 0}), Hex(0x35B6E8));
        // Hopper funnel, wide end up.
        Mesh funnel;
        // Four sides make the cone a pyramid. The half turn about x puts its wide end up, and the
        // 45 degrees line its flat sides up with the box below.
        funnel.Append(*Mesh::Cone(1.5f, 1.1f, 4), At({0, 2.95f, 0}, {180, 45, 0}), Hex(0xFFC83D));
        // The funnel is built as a mesh of its own so that the faceting touches it alone and the
        // rounded body keeps its smooth shading.
        funnel.MakeFaceted();
        m.Append(funnel);
        // The dark mouth of the hopper, so an empty machine reads as open.
        m.Append(*Mesh::Box({1.85f, 0.04f, 1.85f}), At({0, 3.49f, 0}, {0, 0, 0}), Hex(0x2B2540));
        m.Append(*Mesh::Box({3.1f, 0.25f, 0.08f}), At({0, 0.75f, -1.22f}), Hex(0xFFC83D));
        m.Append(*Mesh::Box({3.1f, 0.12f, 0.08f}), At({0, 1.05f, -1.22f}), Hex(0x2B2540));
        // The front hatch where trash goes in.
        m.Append(*Mesh::RoundedBox({1.6f, 0.9f, 0.12f}, 0.08f), At({0, 1.7f, -1.24f}), Hex(0x2B2540));
        m.Append(*Mesh::Box({1.3f, 0.12f, 0.14f}), At({0, 1.95f, -1.27f}), Hex(0x7BD389));
        return m;
    });
}

}  // namespace

// Builds a belt centred on x = 0 and running along x, with its legs on the ground and the middle
// of its slab at height deck. The caller therefore places it by its midpoint, not by an end.
MeshHandle ConveyorMesh(float length, float deck) {
    // Length counts in tenths and deck height in hundredths, so belts that differ by less than
    // that get the same cached mesh.
    const std::string key = "economy.conveyor." + std::to_string(static_cast<int>(length * 10)) + "." +
                            std::to_string(static_cast<int>(deck * 100));
    return Mesh::Cached(key, [=] {
        Mesh m;
        m.Append(*Mesh::Box({length, 0.12f, 1.0f}), At({0, deck, 0}), Hex(0x2F3340));
        // Rollers sit every 0.5 from the negative end. For a length of 4.4 the bound is 8, which
        // gives nine rollers from x = -2.2 to x = 1.8.
        for (int i = 0; i <= static_cast<int>(length / 0.5f); ++i) {
            float x = -length * 0.5f + i * 0.5f;
            m.Append(*Mesh::Cylinder(0.07f, 1.05f, 8), At({x, deck - 0.07f, 0}, {90, 0, 0}), Hex(0xA7AEBE));
        }
        m.Append(*Mesh::Box({length, 0.2f, 0.08f}), At({0, deck + 0.1f, -0.52f}), Hex(0xFFC83D));
        m.Append(*Mesh::Box({length, 0.2f, 0.08f}), At({0, deck + 0.1f, 0.52f}), Hex(0xFFC83D));
        // A low belt stands on three pairs of legs; one overhead keeps the
        // way under it free and stands at its ends only.
        const bool overhead = deck >= kOverheadDeck;
        // The slab is 0.12 thick, so its underside is at deck - 0.06. Legs that reach deck - 0.05
        // end just inside it and leave no gap.
        const float legs = deck - 0.05f;
        for (float x : {-length * 0.5f + 0.2f, 0.0f, length * 0.5f - 0.2f}) {
            // The exact comparison works because the middle position is the literal 0.0f and not a
            // computed value.
            if (overhead && x == 0.0f) continue;
            m.Append(*Mesh::Box({0.14f, legs, 0.14f}), At({x, legs * 0.5f, -0.45f}), Hex(0x5C6274));
            m.Append(*Mesh::Box({0.14f, legs, 0.14f}), At({x, legs * 0.5f, 0.45f}), Hex(0x5C6274));
        }
        return m;
    });
}

// Gives the route in the machine's own space, with x measured from the machine's centre and not
// from the belt's. It has to be kept in step with where CoinMachine puts the belt and the
// shredder: it starts at 1.4, inside the body's side at 1.5, and ends at 6.5, over a shredder
// housing that covers 6.0 to 8.0.
std::vector<glm::vec2> OverheadBeltPath() {
    // Along the deck from the machine's side, then down over the far end
    // into what eats the bags (x along the belt, y up).
    const float top = kOverheadDeck + 0.1f;
    return {{1.4f, top}, {2.8f, top}, {4.3f, top}, {5.6f, top}, {6.5f, 1.5f}};
}

namespace {

// The housing is modelled without its wheels, which CoinMachine adds as separate objects so that
// they can turn while this mesh stays still.
MeshHandle ShredderHousingMesh() {
    return Mesh::Cached("economy.shredder", [] {
        Mesh m;
        m.Append(*Mesh::Box({2.2f, 0.3f, 2.4f}), At({0, 0.15f, 0}), Hex(0x5C6274));
        m.Append(*Mesh::RoundedBox({2.0f, 1.0f, 2.2f}, 0.12f), At({0, 0.75f, 0}), Hex(0xF0545C));
        // Open top rim round the wheels.
        m.Append(*Mesh::Box({2.1f, 0.2f, 0.2f}), At({0, 1.3f, -1.05f}), Hex(0x2B2540));
        m.Append(*Mesh::Box({2.1f, 0.2f, 0.2f}), At({0, 1.3f, 1.05f}), Hex(0x2B2540));
        m.Append(*Mesh::Box({0.2f, 0.2f, 2.2f}), At({-1.0f, 1.3f, 0}), Hex(0x2B2540));
        m.Append(*Mesh::Box({0.2f, 0.2f, 2.2f}), At({1.0f, 1.3f, 0}), Hex(0x2B2540));
        // A chute in front where the coins come out.
        m.Append(*Mesh::Box({0.9f, 0.12f, 0.8f}), At({0, 0.55f, -1.4f}, {-25, 0, 0}), Hex(0xFFC83D));
        return m;
    });
}

MeshHandle BagMesh() {
    return Mesh::Cached("economy.bag", [] {
        Mesh m;
        Mesh body;
        // The sphere is flattened to 0.9 of its height, so it reaches 0.288 below its centre at
        // 0.3 and the bag's bottom rests about 0.01 above its origin.
        body.Append(*Mesh::Icosphere(0.32f, 1), At({0, 0.3f, 0}, {0, 0, 0}, {1.0f, 0.9f, 1.0f}), Hex(0x3A3F52));
        body.MakeFaceted();
        m.Append(body);
        m.Append(*Mesh::Cone(0.12f, 0.2f, 6), At({0, 0.62f, 0}), Hex(0x2A2D3C));
        m.Append(*Mesh::Torus(0.07f, 0.03f, 10, 6), At({0, 0.56f, 0}), Hex(0xFFC83D));
        return m;
    });
}

// One lump of the fill display: a little heap of mixed scraps.
MeshHandle PileMesh() {
    return Mesh::Cached("economy.pile", [] {
        Mesh m;
        Mesh lumps;
        lumps.Append(*Mesh::Icosphere(0.22f, 0), At({0, 0.15f, 0}), Hex(0x7A8A5C));
        lumps.Append(*Mesh::Icosphere(0.16f, 0), At({0.14f, 0.12f, 0.08f}), Hex(0xB48A5A));
        lumps.Append(*Mesh::Icosphere(0.14f, 0), At({-0.12f, 0.1f, -0.1f}), Hex(0x8FA7B8));
        lumps.MakeFaceted();
        m.Append(lumps);
        return m;
    });
}

}  // namespace

// The mixed trash has no store; its grey and bag only show where a look is missing.
vec4 MaterialColor(TrashType material) {
    // LookOf gives null for a material without a row, so the result has to be tested before it is
    // read. LitterOf follows the same pattern.
    const MaterialLook* look = LookOf(material);
    return look ? look->color : Hex(0x9A9A9A);
}

namespace {

ShowcaseMeshes::Litter LitterOf(TrashType material) {
    const MaterialLook* look = LookOf(material);
    return look ? look->litter : ShowcaseMeshes::Litter::Bag;
}

// A market stall: counter with a striped awning in the material's colour and a
// big sign with the material on it.
MeshHandle StallMesh(TrashType material, int slots) {
    // The slot count belongs in the key because it sets the stall's width. Without it, stores of
    // different sizes would share whichever stall was built first.
    return Mesh::Cached(
        "economy.stall." + std::to_string(static_cast<int>(material)) + "." + std::to_string(slots), [=] {
            Mesh m;
            const vec4 accent = MaterialColor(material);
            // Each slot gets 0.8 and the ends share another 0.8, but a stall is never narrower
            // than 3.0: two slots would need 2.4 and get 3.0, five get 4.8. Store repeats this
            // formula for its collider, slots and trigger, so both places have to change together.
            const float w = std::max(3.0f, 0.8f * slots + 0.8f);
            m.Append(*Mesh::Box({w + 0.4f, 0.2f, 2.6f}), At({0, 0.1f, 0.6f}), Hex(0xB9B3C9));
            m.Append(*Mesh::RoundedBox({w, 1.0f, 1.0f}, 0.08f), At({0, 0.6f, 0}), Hex(0xFFF1DC));
            m.Append(*Mesh::Box({w + 0.1f, 0.12f, 1.1f}), At({0, 1.16f, 0}), Hex(0x9C6B45));
            m.Append(*Mesh::Box({w, 0.2f, 0.06f}), At({0, 0.55f, -0.52f}), accent);
            // Back wall and posts.
            m.Append(*Mesh::Box({w, 2.6f, 0.2f}), At({0, 1.5f, 1.4f}), Hex(0xFFF6E8));
            for (float x : {-w * 0.5f, w * 0.5f})
                m.Append(*Mesh::Box({0.16f, 3.0f, 0.16f}), At({x, 1.5f, -0.45f}), Hex(0x9C6B45));
            const int stripes = 8;
            for (int i = 0; i < stripes; ++i) {
                // The stripes' centres divide the width evenly: at a width of 3.0 each takes 0.375
                // and the first is centred at -1.3125. The extra 0.01 on each box makes neighbours
                // overlap, so no gap shows between them.
                float x = -w * 0.5f + (i + 0.5f) * w / stripes;
                m.Append(*Mesh::Box({w / stripes + 0.01f, 0.08f, 2.0f}), At({x, 3.0f, 0.45f}, {-15, 0, 0}),
                         i % 2 ? Hex(0xFFFFFF) : accent);
            }
            // The sign, with a huge copy of what the store buys.
            m.Append(*Mesh::RoundedBox({1.8f, 1.2f, 0.15f}, 0.1f), At({0, 3.9f, 0.9f}), accent);
            m.Append(*ShowcaseMeshes::LitterMesh(LitterOf(material)), At({0, 3.45f, 0.6f}, {0, 0, 0}, vec3(4.0f)));
            return m;
        });
}

MeshHandle SlotMesh() {
    return Mesh::Cached("economy.slot", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.3f, 0.05f, 14), At({0, 0.025f, 0}), Hex(0xFFFFFF));
        m.Append(*Mesh::Torus(0.3f, 0.04f, 16, 6), At({0, 0.05f, 0}), Hex(0xFFC83D));
        return m;
    });
}

MeshHandle StandMesh() {
    return Mesh::Cached("economy.stand", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(1.6f, 0.15f, 24), At({0, 0.075f, 0}), Hex(0x2B2540));
        m.Append(*Mesh::Torus(1.5f, 0.09f, 32, 8), At({0, 0.16f, 0}), Hex(0x7BD389));
        // An arrow pointing up: the place to grow stronger.
        m.Append(*Mesh::Box({0.5f, 0.08f, 1.0f}), At({0, 0.2f, -0.3f}), Hex(0x7BD389));
        Mesh head;
        // A three-sided cone only 0.08 high serves as the triangular arrowhead. The shaft before
        // it runs from z = -0.8 to z = 0.2, so the arrow points toward positive z.
        head.Append(*Mesh::Cone(0.7f, 0.08f, 3), At({0, 0.2f, 0.45f}, {0, 180, 0}), Hex(0x7BD389));
        m.Append(head);
        m.Append(*Mesh::Box({0.2f, 2.4f, 0.2f}), At({1.7f, 1.2f, 0.8f}), Hex(0x9C6B45));
        m.Append(*Mesh::RoundedBox({1.2f, 0.8f, 0.12f}, 0.08f), At({1.7f, 2.5f, 0.8f}), Hex(0xFFC83D));
        m.Append(*Mesh::Box({0.25f, 0.45f, 0.05f}), At({1.7f, 2.45f, 0.72f}), Hex(0x2B2540));
        return m;
    });
}

}  // namespace

MeshHandle ToyMesh(TrashType material) {
    // A toy's shape depends on its material alone, so the material's number is enough for the key.
    // A material without a look gets a plain grey cube standing on the ground.
    return Mesh::Cached("economy.toy." + std::to_string(static_cast<int>(material)), [=] {
        Mesh m;
        if (const MaterialLook* look = LookOf(material))
            look->buildToy(m);
        else
            m.Append(*Mesh::Box({0.4f, 0.4f, 0.4f}), At({0, 0.2f, 0}), Hex(0x9A9A9A));
        return m;
    });
}

namespace {

// ---- pieces -------------------------------------------------------------------

engine::AudioSource& Sound(GameObject& obj, const char* clip) {
    // Only the clip is set here; nothing is played. The source is returned so that a caller can
    // tune it further.
    auto& source = obj.AddComponent<engine::AudioSource>();
    source.clip = Sounds::Get(clip);
    return source;
}

// The machine's fill display: "37/150" over a bar, on a little board above the hatch.
}  // namespace

// Hangs a world-space canvas on the machine and returns pointers to the two parts that change, the
// count and the bar. Both belong to objects under the machine, so the pointers must not be used
// after it has been destroyed.
FillDisplay MachineFillDisplay(engine::World& w, GameObject& machine, vec3 at) {
    GameObject& root = Child(machine, "Display", at);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({300.0f, 130.0f});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    // The layout is drawn in canvas units and shrunk here: 300 by 130 units at 0.01 make a board
    // 3.0 wide and 1.3 high.
    root.transform().SetLocalScale(vec3(0.01f));
    const auto panel = IconSprite(Icon::Panel);

    // Anchors on opposite corners with no extra size and no offset make a rect cover its parent
    // exactly and follow it when it is resized.
    auto fill = [&](engine::RectTransform& rt) {
        rt.SetAnchors(vec2(0), vec2(1));
        rt.SetSizeDelta(vec2(0));
        rt.SetAnchoredPosition(vec2(0));
    };
    engine::RectTransform& back = engine::RectTransform::Create(w, "Back", &rect);
    fill(back);
    auto& backImg = back.gameObject().AddComponent<engine::Image>();
    backImg.sprite = panel;
    backImg.type = engine::Image::Type::Sliced;
    backImg.color = Hex(0x2B2540, 0.85f);

    engine::RectTransform& bar = engine::RectTransform::Create(w, "Bar", &rect);
    // The bar takes the strip from 0.1 to 0.38 of the board's height and the count starts at 0.4,
    // so the two do not overlap.
    bar.SetAnchors({0.08f, 0.1f}, {0.92f, 0.38f});
    bar.SetSizeDelta(vec2(0));
    bar.SetAnchoredPosition(vec2(0));
    auto& barBack = bar.gameObject().AddComponent<engine::Image>();
    barBack.color = Hex(0x5C6274);
    engine::RectTransform& barFill = engine::RectTransform::Create(w, "Fill", &bar);
    fill(barFill);
    auto& fillImg = barFill.gameObject().AddComponent<engine::Image>();
    fillImg.color = Hex(0x7BD389);
    fillImg.type = engine::Image::Type::Filled;
    fillImg.fillMethod = engine::Image::FillMethod::Horizontal;
    // The bar starts empty, matching the "0/0" text, until the machine writes its first real
    // values.
    fillImg.fillAmount = 0.0f;

    engine::RectTransform& label = engine::RectTransform::Create(w, "Count", &rect);
    label.SetAnchors({0.0f, 0.4f}, {1.0f, 1.0f});
    label.SetSizeDelta(vec2(0));
    label.SetAnchoredPosition(vec2(0));
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.fontSize = 56.0f;
    text.color = Hex(0xFFFFFF);
    text.SetText("0/0");

    return {&text, &fillImg};
}

// Makes the stream of scraps that flies at the hatch. It starts 2.2 in front of the machine's
// centre, at the hatch's own height of 1.7, and hangs on the machine so that it moves with it.
engine::ParticleSystem& HopperStream(GameObject& machine) {
    GameObject& stream = Child(machine, "TrashParticle", {0.0f, 1.7f, -2.2f});
    auto& ps = stream.AddComponent<engine::ParticleSystem>();
    // The stream stays silent until something plays it; otherwise trash would fly as soon as the
    // machine appears.
    ps.playOnAwake = false;
    // Lifetime times speed gives a flight of about 0.9 to 1.75, which suits the 0.96 between this
    // spot and the hatch. Change one together with the other, or the scraps die short of the
    // hatch.
    ps.startLifetime = engine::MinMaxFloat(0.35f, 0.5f);
    ps.startSpeed = engine::MinMaxFloat(2.5f, 3.5f);
    ps.startSize = engine::MinMaxFloat(0.12f, 0.22f);
    ps.startColor = engine::MinMaxColor(Hex(0x7A8A5C), Hex(0xB48A5A));
    ps.gravityModifier = 0.3f;
    ps.emission.rateOverTime = 30.0f;
    ps.shape.angle = 12.0f;
    ps.shape.radius = 0.2f;
    return ps;
}

// On its way to the HUD a coin passes close in front of the camera, where a
// coin of street size would cover the screen. Its model is shrunk so that it
// never looks bigger than the coin icon it flies to: it lands in the counter
// at the counter's own size. Coins lying in the street keep their size.
class CoinFlightSize : public engine::Component {
public:
    engine::Ref<game::Coins> coin;
    float modelScale = 1.0f;   // the model's local scale in the street
    float modelRadius = 0.3f;  // metres, at modelScale 1
    // Largest on-screen diameter in flight, as a share of the screen height:
    // the HUD coin icon's 124 canvas units of the 1920 of the reference screen.
    static constexpr float kMaxScreenShare = 124.0f / 1920.0f;

    // Works the scale out afresh from modelScale in each call, so the shrinking never builds up
    // over frames and a coin that is not flying gets its street size back.
    void LateUpdate() override {
        game::Coins* c = coin.Get();
        // Both the coin and its model can be gone while this component still runs, so each is
        // looked up again and a missing one ends the call.
        engine::GameObject* model = c ? c->coinObject.Get() : nullptr;
        if (!model) return;
        float scale = modelScale;
        const engine::Camera* cam = engine::Camera::main();
        if (c->isDissapearing && cam) {
            engine::Transform& ct = cam->transform();
            // Depth is measured along the camera's forward axis and not as straight distance,
            // because the height of the view depends on that axis alone.
            float depth = glm::dot(model->transform().position() - ct.position(), ct.forward());
            float viewHeight =
                2.0f * std::max(depth, cam->nearClipPlane) * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
            // The lower bound keeps the diameter above zero for the division below, should the
            // root be scaled down to nothing. Only x is read, so the root is taken to be scaled
            // evenly.
            float rootScale = std::max(transform().localScale().x, 1e-3f);
            float diameter = 2.0f * modelRadius * modelScale * rootScale;
            // With a 60 degree field of view and a depth of 2, the view is 2.31 high and the coin
            // may fill 0.149 of that height in metres. A street coin is 2 * 0.3 * 1.3 = 0.78
            // across, so the factor is 0.19 and the model's scale becomes about 0.25. The cap at 1
            // means a distant coin is never enlarged.
            scale = modelScale * std::min(1.0f, kMaxScreenShare * viewHeight / diameter);
        }
        model->transform().SetLocalScale(vec3(scale));
    }
};

// Gives one pile for each kUnitsPerPile units of the limit at level 10, plus one. CoinMachine
// creates that many up front, so the heap can grow without new objects being made during play.
int CoinMachinePileCount() {
    // Ten upgrade levels at most, and one level to spare.
    return game::GameData().GetCoinMachineGarbageLimit(10) / game::MachineA::kUnitsPerPile + 1;
}

// Puts physics and game logic on the root and the visible coin on a child, so that the model can
// spin and shrink without touching the colliders. With showOnly the coin gets its own name and has
// autoDestroy switched on.
engine::Template Coin(bool showOnly) {
    return {showOnly ? "CoinShow" : "Coin", [showOnly](GameObject& root) {
                root.name = showOnly ? "CoinShow" : "Coin";
                auto& body = root.AddComponent<engine::Rigidbody>();
                body.drag = 2.0f;  // settles within a stride of where it lands
                root.AddComponent<engine::SphereCollider>(0.25f);
                root.AddComponent<engine::SphereCollider>(0.45f, true);
                // The quarter turn about x brings the mesh's z axis upright, so a spin about local
                // z turns the coin like a top. The offset fits the collider: with the root resting
                // 0.25 above the ground the model's centre is at 0.4, and its rim of 0.3 * 1.3 =
                // 0.39 just clears the street.
                GameObject& model = Child(root, "Model", {0.0f, 0.15f, 0.0f}, {-90.0f, 0.0f, 0.0f});
                model.transform().SetLocalScale(vec3(1.3f));
                Show(model, CoinMesh(), vec3(0.25f, 0.18f, 0.0f)).castShadows = true;
                auto& coin = root.AddComponent<game::Coins>();
                coin.coinObject = &model;
                coin.rb = &body;
                coin.autoDestroy = showOnly;
                auto& look = root.AddComponent<CoinFlightSize>();
                look.coin = &coin;
                // This has to equal the scale given to the model above, because CoinFlightSize
                // writes it back to the model in every call.
                look.modelScale = 1.3f;
                look.modelRadius = 0.3f;  // CoinMesh's rim
            }};
}

// Spawns the coins as children of the burst, in an even ring, and lists them in the CoinGroup in
// ring order. A count of zero gives a burst with its sound and group but no coins.
engine::Template CoinBurst(CoinBurstOptions o) {
    return {o.showOnly ? "CoinBurstShow" : "CoinBurst", [o](GameObject& root) {
                engine::World& w = root.world();
                Sound(root, "coin_burst");
                auto& group = root.AddComponent<game::CoinGroup>();
                group.sfxCoinLand = Sounds::Get("coin_land");
                const engine::Template coin = Coin(o.showOnly);
                for (int i = 0; i < o.count; ++i) {
                    // The half step centres each coin in its share of the circle. With eight coins
                    // the first is at 22.5 degrees and the rest follow 45 degrees apart.
                    float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(o.count, 1));
                    vec3 out(std::sin(a), 0.0f, std::cos(a));
                    GameObject& c =
                        w.Instantiate(coin, out * 0.3f + vec3(0, 1.2f, 0), glm::quat(1, 0, 0, 0), &root.transform());
                    // The place is set once more as a local one, so the ring is centred on the
                    // burst wherever the burst itself stands.
                    c.transform().SetLocalPosition(out * 0.3f + vec3(0, 1.2f, 0));
                    // Thrown out and up, so a burst scatters round the spot.
                    if (auto* body = c.GetComponent<engine::Rigidbody>())
                        body->velocity = out * (1.0f + 0.25f * static_cast<float>(i % 3)) + vec3(0, 3.5f, 0);
                    // Each coin starts its spin at its own angle, so a burst glints.
                    if (auto* coinComp = c.GetComponent<game::Coins>())
                        if (auto* model = coinComp->coinObject.Get())
                            model->transform().Rotate({0.0f, 0.0f, 47.0f * i});
                    group.coins.emplace_back(&c);
                }
            }};
}

// Makes a bag that is carried along a path. The follower gets its mode here but no path, speed or
// duration, so the code that spawns the bag has to supply them. bySpeed chooses between travel at
// a given speed and travel in a given time.
engine::Template ConveyorBag(bool bySpeed) {
    return {"TrashBag", [bySpeed](GameObject& root) {
                root.tag = "TrashMachine";
                auto& body = root.AddComponent<engine::Rigidbody>();
                // The follower moves the bag, so the body must be kinematic and free of gravity;
                // otherwise physics would pull it off the belt. The body is still there so that
                // the bag's trigger takes part in contacts.
                body.isKinematic = true;
                body.useGravity = false;
                Trigger(root, {0.6f, 0.6f, 0.6f}, {0, 0.3f, 0});
                Show(Child(root, "Model", {0, 0.05f, 0}), BagMesh());
                auto& follower = root.AddComponent<engine::SplineFollower>();
                follower.followMode = bySpeed ? engine::SplineFollowMode::Speed : engine::SplineFollowMode::Duration;
                // A bag makes the trip one time and stays at the end instead of starting over.
                follower.wrapMode = engine::SplineWrapMode::Once;
            }};
}

// Assembles the whole production line under one root: intake and heap at the centre, belt to the
// right, shredder at x = 7 and coins in front of it. MachineA is added last, once the pieces it
// refers to exist. The positions depend on each other, so moving the belt or the shredder also
// means changing OverheadBeltPath and the mouth's constants.
engine::Template CoinMachine(CoinMachineOptions o) {
    return {"CoinMachine" + std::to_string(o.id), [o](GameObject& root) {
                engine::World& w = root.world();
                root.name = "CoinMachine" + std::to_string(o.id);
                // The intake: the strip in front of the hatch.
                Trigger(root, {3.2f, 2.0f, 2.0f}, {0.0f, 1.0f, -2.3f});

                GameObject& body = Child(root, "Body");
                Show(body, MachineBodyMesh());
                // The solid box stops at a height of 3.0 and leaves out the funnel's upper part.
                body.AddComponent<engine::BoxCollider>(vec3(3.0f, 3.0f, 2.4f)).SetCenter({0, 1.5f, 0});

                GameObject& piles = Child(body, "StatusTrashBags", {0.0f, 3.45f, 0.0f});
                const int pileCount = CoinMachinePileCount();
                for (int i = 0; i < pileCount; ++i) {
                    // Heaped in layers of nine inside the funnel, growing upward.
                    int layer = i / 9, cell = i % 9;
                    // The cell number splits into a column and a row around the centre. Pile 13,
                    // for example, is in layer 1 at cell 4, which is the middle: (0, 0.22, 0).
                    // Because the index runs layer by layer, the order of the children is also the
                    // order in which the heap grows from the bottom up.
                    vec3 p((cell % 3 - 1) * 0.45f, layer * 0.22f, (cell / 3 - 1) * 0.45f);
                    // Turning each pile a further 37 degrees hides that they all share one mesh.
                    GameObject& pile = Child(piles, "Pile", p, {0.0f, 37.0f * i, 0.0f});
                    Show(pile, PileMesh());
                }

                engine::ParticleSystem& ps = HopperStream(root);

                const float beltLength = 4.4f;
                // The mesh is centred, so half its length is added to the body's side at 1.5. The
                // belt then runs from 1.5 to 5.9, where the shredder's base begins.
                GameObject& belt = Child(root, "Conveyor", {1.5f + beltLength * 0.5f, 0.0f, 0.0f});
                Show(belt, ConveyorMesh(beltLength, kOverheadDeck));
                GameObject& path = Child(root, "ConveyorPath");
                // The points are children of the path object, and their order is the direction of
                // travel, from the machine to the shredder.
                for (vec2 p : OverheadBeltPath()) Child(path, "Point", {p.x, p.y, 0.0f});
                auto& spline = path.AddComponent<engine::SplinePath>();

                GameObject& shredder = Child(root, "Shredder", {7.0f, 0.0f, 0.0f});
                Show(shredder, ShredderHousingMesh());
                shredder.AddComponent<engine::BoxCollider>(vec3(2.0f, 1.4f, 2.2f)).SetCenter({0, 0.7f, 0});
                GameObject& small = Child(shredder, "Trituradora", {-0.45f, 1.25f, -0.45f});
                Show(small, GearMesh(0.42f, 0xA7AEBE));
                // The wheels' centres are 1.13 apart and their radii add up to 1.02, so the discs
                // stay clear of each other while the teeth, 0.11 long on each, reach into the gap
                // and seem to mesh.
                GameObject& big = Child(shredder, "TrituradoraBig", {0.35f, 1.25f, 0.35f});
                Show(big, GearMesh(0.6f, 0x8A93A6));

                // The trigger, scraps, sound and MachineAParticle share one object at the end of
                // the path, apart from the shredder's solid collider.
                GameObject& mouth = Child(root, "ShredderMouth", kOverheadBeltMouth);
                Trigger(mouth, kOverheadBeltMouthSize, {});
                auto& scraps = mouth.AddComponent<engine::ParticleSystem>();
                scraps.playOnAwake = false;
                scraps.startLifetime = engine::MinMaxFloat(0.5f, 0.9f);
                scraps.startSpeed = engine::MinMaxFloat(2.0f, 4.0f);
                scraps.startSize = engine::MinMaxFloat(0.08f, 0.18f);
                scraps.startColor = engine::MinMaxColor(Hex(0x3A3F52), Hex(0xFFC83D));
                scraps.gravityModifier = 1.0f;
                scraps.emission.rateOverTime = 40.0f;
                scraps.shape.angle = 35.0f;
                // The quarter turn points the emitter's forward axis upward, so the scraps spray
                // out of the open top and then fall back under full gravity.
                scraps.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));
                Sound(mouth, "shredder");
                auto& burst = mouth.AddComponent<game::MachineAParticle>();
                burst.particleSystem = &scraps;

                // Coins appear at the shredder's middle but beyond the end of its chute, so they
                // do not start inside the housing's collider.
                GameObject& spawn = Child(root, "CoinSpawnPos", {7.0f, 0.6f, -2.2f});

                auto& machine = root.AddComponent<game::MachineA>();
                machine.id = o.id;
                machine.trituradora = &small;
                machine.trituradoraBig = &big;
                machine.statusTrashBags = &piles;
                machine.coinGroup = CoinBurst({.showOnly = false, .count = 8});
                machine.coinSpawnPos = &spawn;
                machine.trashParticle = &ps;
                // The machine with id 0 gets bags that travel by speed; the others get bags that
                // travel by duration.
                machine.trashTemplate = ConveyorBag(o.id == 0);
                machine.splinePath = &spline;
                // At z = -1.35 the board stands 0.15 in front of the body's face, which is at
                // -1.2, so the body does not cover it.
                const FillDisplay display = MachineFillDisplay(w, root, {0.0f, 3.0f, -1.35f});
                machine.textPercent = display.text;
                machine.percentImage = display.fill;

                if (o.descriptionZone) {
                    // The zone lies to the machine's left and covers x from -4.4 to -2.0. The
                    // intake begins at -1.6, so the player cannot have their centre in both at
                    // once.
                    GameObject& desc = Child(root, "DescriptionZone", {-3.2f, 0.0f, -1.0f});
                    Trigger(desc, {2.4f, 2.0f, 2.4f}, {0.0f, 1.0f, 0.0f});
                    desc.AddComponent<game::StorePlayerDesc>().playerUI = GameUI::MachineCoinsDesc;
                    Show(Child(desc, "Pad"), Mesh::Cached("economy.infopad", [] {
                             Mesh m;
                             m.Append(*Mesh::Cylinder(1.0f, 0.08f, 24), At({0, 0.04f, 0}), Hex(0x35B6E8));
                             // The bar and the small disc beyond it form a letter i on the pad,
                             // marking it as the place for information.
                             m.Append(*Mesh::Box({0.18f, 0.04f, 0.7f}), At({0, 0.1f, -0.1f}), Hex(0xFFFFFF));
                             m.Append(*Mesh::Cylinder(0.12f, 0.04f, 10), At({0, 0.1f, 0.45f}), Hex(0xFFFFFF));
                             return m;
                         }));
                }
            }};
}

// A sign over the stall saying what the store buys: the material's own icon
// on its own colour, under "BUYS", leaning back toward the camera.
void StoreSign(engine::World& w, GameObject& root, TrashType material, float width) {
    const MaterialLook* row = LookOf(material);
    const MaterialLook& look = row ? *row : MaterialLooks()[0];  // every store buys one of the four
    GameObject& sign = Child(root, "Sign", {0.0f, 2.7f, 0.2f}, {35.0f, 0.0f, 0.0f});
    auto& rt = sign.AddComponent<engine::RectTransform>();
    sign.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    rt.SetSizeDelta({360, 150});
    // The stall's width sets the sign's size, up to a width of 4. A stall 3.0 wide scales the 360
    // by 150 units by 0.005 to 1.8 by 0.75; from 4.0 upward the sign stays at 2.4 by 1.0.
    sign.transform().SetLocalScale(vec3(std::min(width, 4.0f) / 600.0f));
    engine::RectTransform& back = engine::RectTransform::Create(w, "Back", &rt);
    back.SetSizeDelta({360, 150});
    auto& panel = back.gameObject().AddComponent<engine::Image>();
    panel.sprite = IconSprite(Icon::Panel);
    panel.type = engine::Image::Type::Sliced;
    panel.color = Hex(0x2B2540, 0.8f);
    engine::RectTransform& disc = engine::RectTransform::Create(w, "Disc", &rt);
    disc.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    disc.SetSizeDelta({124, 124});
    // The disc hangs from the right edge and covers x from 38 to 162 around the sign's centre. The
    // word hangs from the left edge and ends at 35, so enlarging either one makes them collide.
    disc.SetAnchoredPosition({-80, 0});
    auto& d = disc.gameObject().AddComponent<engine::Image>();
    d.sprite = IconSprite(Icon::Circle);
    d.color = Hex(look.iconColor);
    engine::RectTransform& icon = engine::RectTransform::Create(w, "Icon", &disc);
    icon.SetSizeDelta({100, 100});
    auto& i = icon.gameObject().AddComponent<engine::Image>();
    i.sprite = IconSprite(look.icon);
    i.preserveAspect = true;
    engine::RectTransform& words = engine::RectTransform::Create(w, "Buys", &rt);
    words.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    words.SetSizeDelta({200, 90});
    words.SetAnchoredPosition({115, 0});
    auto& t = words.gameObject().AddComponent<engine::Text>();
    t.SetText("BUYS");
    t.fontSize = 58;
    t.color = vec4(1.0f);
}

engine::Template StoreItem(TrashType material) {
    return {"StoreItem" + std::to_string(static_cast<int>(material)), [material](GameObject& root) {
                Show(Child(root, "Model"), ShowcaseMeshes::LitterMesh(LitterOf(material)));
            }};
}

engine::Template StoreToy(TrashType material) {
    return {"StoreToy" + std::to_string(static_cast<int>(material)), [material](GameObject& root) {
                // The half turn is put on the child, so the root keeps a neutral rotation and
                // whoever places the toy need not allow for it.
                Show(Child(root, "Model", {}, {0.0f, 180.0f, 0.0f}), ToyMesh(material));
            }};
}

// Builds the stall, its slots, the counter's trigger and the StorePlayer for the material that
// playerUI stands for. The order of the root's children matters: the stall has to come first and
// the slots directly after it, from left to right.
engine::Template Store(StoreOptions o) {
    return {"Store" + std::to_string(static_cast<int>(o.playerUI)), [o](GameObject& root) {
                engine::World& w = root.world();
                const game::Material* sold = game::MaterialOfStore(o.playerUI);
                // A playerUI that belongs to no material falls back to metal, so the stall can
                // still be built.
                const TrashType material = sold ? sold->trash : TrashType::Metal;
                // At least one slot is made, which also keeps the division in the slot spacing
                // away from zero.
                const int slots = std::max(o.slots, 1);
                const float w_ = std::max(3.0f, 0.8f * slots + 0.8f);
                // Child 0 is the stall; the slots follow in order.
                GameObject& stall = Child(root, "Stall", {0.0f, 0.0f, 1.2f});
                Show(stall, StallMesh(material, slots));
                stall.AddComponent<engine::BoxCollider>(vec3(w_, 1.2f, 1.0f)).SetCenter({0, 0.6f, 0});
                for (int i = 0; i < slots; ++i) {
                    float x =
                        -w_ * 0.5f + 0.4f + (w_ - 0.8f) * (static_cast<float>(i) + 0.5f) / static_cast<float>(slots);
                    Show(Child(root, "Slot", {x, 1.22f, 1.2f}), SlotMesh());
                }
                // Where the player walks up to the counter.
                Trigger(root, {w_, 2.0f, 2.2f}, {0.0f, 1.0f, -0.4f});
                StoreSign(w, stall, material, w_);  // on the stall: the root's children after it are the slots

                auto& store = root.AddComponent<game::StorePlayer>();
                store.playerUI = o.playerUI;
                for (const game::Material& m : game::Materials()) {
                    // Each material row names the StorePlayer fields that its templates go into,
                    // so a new row is picked up here without a change. A store gets the templates
                    // of all materials, not just those of the one it sells.
                    store.*m.itemTemplate = StoreItem(m.trash);
                    store.*m.toyTemplate = StoreToy(m.trash);
                }
            }};
}

// Uses the same StorePlayer component as the stores, but with the player's own UI and without
// slots, items or toys.
engine::Template UpgradeStand() {
    return {"UpgradeStand", [](GameObject& root) {
                Show(Child(root, "Pad"), StandMesh());
                Trigger(root, {3.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f});
                root.AddComponent<game::StorePlayer>().playerUI = GameUI::PlayerUI;
            }};
}

// An invisible trigger with no model of its own. It is raised by half its height, so the given
// size always stands on the ground at the root's position.
engine::Template InfoZone(GameUI playerUI, vec3 size) {
    return {"InfoZone", [playerUI, size](GameObject& root) {
                Trigger(root, size, {0.0f, size.y * 0.5f, 0.0f});
                root.AddComponent<game::StorePlayerDesc>().playerUI = playerUI;
            }};
}

}  // namespace content
