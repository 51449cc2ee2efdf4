/*
 * Builds the toy machine, the bags on its belt, the offer of a finished toy and the toy icons as
 * templates: a name and a function that fills an empty root when the template is instantiated. The
 * machine's function makes the moving parts, particles and belt points first, then hands their
 * addresses to a TrashLoader. The output spot and the popup are wired in the same way to
 * ToyCollectible and UIToyPopup. The material is fixed when a template is made and travels in its
 * function by value, so a machine, its bags and its toy agree.
 */
#include "content/ToyTemplates.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/EconomyTemplates.h"
#include "content/Look.h"
#include "content/Parts.h"
#include "content/icons/Icons.h"
#include "content/ui/Offers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/core/Materials.h"
#include "game/player/TrashLoader.h"
#include "game/progression/ToyCollectible.h"
#include "game/progression/ToyToUIObject.h"
#include "game/progression/ToyUIGroup.h"
#include "game/progression/UIToyPopup.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshHandle;
using engine::RectTransform;
using game::TrashType;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// The intake lid's poses come from the machine's rules; the lid's mesh is
// turned back by the shut pose, so shut it lies flat over the hopper and open
// it swings up about its hinge along z.
const vec3 kLidShut{-90.0f, 90.0f, -90.0f};
// Metres along x from the machine's origin. The start is the body's side wall, half its 2.6 width,
// and the end stops 0.6 short of the toy spot's x of 5.2. The belt mesh, the gate and the ends of
// the bags' path are derived from these two; the path's middle points, 2.4 and 3.5, are fixed and
// have to stay between them.
constexpr float kBeltStart = 1.3f, kBeltEnd = 4.6f;

// The accent colour is baked into the mesh, so the material's number is part of the cache key;
// with a shared key, machines of different materials would ask for the same mesh.
MeshHandle ToyMachineBodyMesh(TrashType material) {
    return Mesh::Cached("toy.machine." + std::to_string(static_cast<int>(material)), [=] {
        Mesh m;
        const vec4 accent = MaterialColor(material);
        m.Append(*Mesh::Box({3.0f, 0.25f, 2.6f}), At({0, 0.125f, 0}), Hex(0x5C6274));
        m.Append(*Mesh::RoundedBox({2.6f, 2.0f, 2.2f}, 0.22f), At({0, 1.2f, 0}), Hex(0xFFF1DC));
        // The coloured band is 4 cm wider and deeper than the body, so it stands 2 cm proud on
        // each side and no two faces share a plane and flicker.
        m.Append(*Mesh::RoundedBox({2.64f, 0.5f, 2.24f}, 0.12f), At({0, 0.7f, 0}), accent);
        // The hopper on top, its dark mouth under the lid.
        m.Append(*Mesh::Box({1.5f, 0.35f, 1.5f}), At({0, 2.35f, -0.2f}), accent);
        // The hopper's top is at 2.35 + 0.175 = 2.525 and this plate spans 2.52 to 2.56, so it
        // sinks half a centimetre in and still shows above the rim.
        m.Append(*Mesh::Box({1.2f, 0.04f, 1.2f}), At({0, 2.54f, -0.2f}), Hex(0x2B2540));
        // The chimney the smoke leaves by.
        m.Append(*Mesh::Cylinder(0.22f, 1.2f, 12), At({-0.85f, 2.6f, 0.7f}), Hex(0x5C6274));
        // The ring sits on the chimney's top edge, 2.6 + half of 1.2 = 3.2. ToyMachine puts its
        // smoke emitter at the same x and z, 10 cm higher, so move the three together.
        m.Append(*Mesh::Torus(0.24f, 0.06f, 12, 6), At({-0.85f, 3.2f, 0.7f}), Hex(0x2B2540));
        // A round window with the toy's colour behind it, and rivets.
        m.Append(*Mesh::Cylinder(0.42f, 0.06f, 20), At({0, 1.35f, -1.11f}, {90, 0, 0}), Hex(0x2B2540));
        // The glass reaches z = -1.155 and the dark frame -1.14, so the pane lies 1.5 cm in front
        // of the larger disc, which is left showing as a rim.
        m.Append(*Mesh::Cylinder(0.34f, 0.07f, 20), At({0, 1.35f, -1.12f}, {90, 0, 0}), Hex(0x8FE3FF));
        for (float x : {-1.05f, 1.05f})
            for (float y : {0.45f, 1.95f}) m.Append(*Mesh::Sphere(0.06f, 8, 5), At({x, y, -1.12f}), Hex(0xA7AEBE));
        return m;
    });
}

MeshHandle LidMesh(TrashType material) {
    return Mesh::Cached("toy.lid." + std::to_string(static_cast<int>(material)), [=] {
        Mesh m;
        // Hinged on its +x edge, lying toward -x.
        m.Append(*Mesh::RoundedBox({1.3f, 0.08f, 1.3f}, 0.03f), At({-0.65f, 0.0f, 0.0f}), MaterialColor(material));
        // The grip sits near the free edge, 1.2 of the lid's 1.3 metres from the hinge.
        m.Append(*Mesh::Box({0.3f, 0.12f, 0.12f}), At({-1.2f, 0.06f, 0.0f}), Hex(0x2B2540));
        return m;
    });
}

// One mesh serves both doors and every material, as its colours are fixed and the key needs no
// number. Its origin is the door's middle, which the door heights in ToyMachine count on.
MeshHandle GateDoorMesh() {
    return Mesh::Cached("toy.gate.door", [] {
        Mesh m;
        m.Append(*Mesh::Box({0.1f, 0.42f, 0.9f}), At({0, 0, 0}), Hex(0xFFC83D));
        m.Append(*Mesh::Box({0.12f, 0.08f, 0.92f}), At({0, 0.0f, 0}), Hex(0x2B2540));
        return m;
    });
}

// The cap spans 0.89 to 1.01, so its top is almost level with the toy spot, which ToyOutput places
// 1.0 above the plinth's origin.
MeshHandle OutputPlinthMesh(TrashType material) {
    return Mesh::Cached("toy.output." + std::to_string(static_cast<int>(material)), [=] {
        Mesh m;
        m.Append(*Mesh::Cylinder(1.0f, 0.08f, 28), At({0, 0.04f, 0}), Hex(0xFFFFFF));
        m.Append(*Mesh::Torus(0.95f, 0.07f, 28, 6), At({0, 0.1f, 0}), MaterialColor(material));
        m.Append(*Mesh::Cylinder(0.55f, 0.9f, 20), At({0, 0.45f, 0}), Hex(0x5C6274));
        m.Append(*Mesh::Cylinder(0.62f, 0.12f, 20), At({0, 0.95f, 0}), MaterialColor(material));
        return m;
    });
}

// Sets up a burst-free glitter that waits to be played. With 14 particles a second living about
// 0.8 seconds, some 11 are in the air at once; the slightly negative gravity makes them float up.
// The returned reference points at a component owned by the object passed in.
engine::ParticleSystem& Sparkles(GameObject& obj, vec4 color) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.startLifetime = engine::MinMaxFloat(0.6f, 1.0f);
    ps.startSpeed = engine::MinMaxFloat(0.6f, 1.4f);
    ps.startSize = engine::MinMaxFloat(0.08f, 0.16f);
    ps.startColor = engine::MinMaxColor(Hex(0xFFF6A8), color);
    ps.gravityModifier = -0.1f;
    ps.emission.rateOverTime = 14.0f;
    ps.shape.type = engine::ParticleShapeType::Sphere;
    ps.shape.radius = 0.6f;
    return ps;
}

// The machine's toy output: a plinth that always stands, and the spot (active
// when the scene starts, so it hides itself before the first toy) with the
// spinning toy, its sparkles and the trigger that offers it.
game::ToyCollectible& ToyOutput(GameObject& root, TrashType material) {
    // The plinth hangs from the machine's root and not from the spot, so it stays in place when
    // the spot is deactivated.
    GameObject& plinth = Child(root, "ToyPlinth", kToyOutputSpot);
    Show(plinth, OutputPlinthMesh(material));
    // This collider has a radius of 0.5 while the offer's trigger reaches 1.1 to each side, so the
    // player can enter the trigger without having to get past the plinth.
    plinth.AddComponent<engine::SphereCollider>(0.5f).SetCenter({0, 0.5f, 0});

    // The spot is 1.0 up and its box 2.0 tall about that point, so the trigger runs from the
    // ground to two metres.
    GameObject& spot = Child(root, "ToySpot", kToyOutputSpot + vec3(0, 1.0f, 0));
    auto& box = spot.AddComponent<engine::BoxCollider>(vec3(2.2f, 2.0f, 2.2f), true);
    box.SetCenter({0.0f, 0.0f, 0.0f});
    GameObject& toy = Child(spot, "Toy", {0, 0.05f, 0});
    toy.transform().SetLocalScale(vec3(1.7f));
    Show(toy, ToyMesh(material), vec3(0.06f)).castShadows = true;
    GameObject& glitter = Child(spot, "Sparkles", {0, 0.7f, 0});
    // The component sits on the spot itself, and the toy, sparkles and box it points to are on the
    // spot or below it, so they share its lifetime and its active state.
    auto& collectible = spot.AddComponent<game::ToyCollectible>();
    collectible.itemToPick = &toy;
    collectible.particleSystem = &Sparkles(glitter, MaterialColor(material));
    collectible.collider = &box;
    collectible.toyType = game::MaterialOf(material)->toy;
    return collectible;
}

}  // namespace

// The bag's root is what travels, and the visible item hangs under it. No path is given here: a
// template cannot know whose belt it will ride, so ToyMachine hands the loader both this template
// and its own spline.
engine::Template ToyConveyorBag(TrashType material) {
    return {"ToyBag" + std::to_string(static_cast<int>(material)), [material](GameObject& root) {
                auto& body = root.AddComponent<engine::Rigidbody>();
                // The follower moves the bag along the path, so physics must neither push it nor
                // pull it off the belt.
                body.isKinematic = true;
                body.useGravity = false;
                GameObject& model = Child(root, "Model", {0, 0.05f, 0});
                // The scale is on the child, so the travelling root keeps a scale of one while the
                // store item below inherits the 1.4.
                model.transform().SetLocalScale(vec3(1.4f));
                root.world().Instantiate(StoreItem(material), &model.transform());
                auto& follower = root.AddComponent<engine::SplineFollower>();
                follower.followMode = engine::SplineFollowMode::Speed;
                // With Once the ride ends at the last point instead of starting again at the
                // machine.
                follower.wrapMode = engine::SplineWrapMode::Once;
            }};
}

// The intake trigger is two metres deep around z = -2, so it runs from -3 to -1 and just touches
// the body's front at -1.1. Parts are made before the loader because it is given their addresses,
// and they live under the same root as the loader.
engine::Template ToyMachine(TrashType material) {
    return {"ToyMachine" + std::to_string(static_cast<int>(material)), [material](GameObject& root) {
                engine::World& w = root.world();
                // The result of MaterialOf is used directly here and in ToyOutput, so this
                // template is for materials that have an entry with a toy, not for plain mixed
                // trash.
                root.name = std::string("ToyMachine ") + game::ToString(game::MaterialOf(material)->toy);
                // The intake: the strip in front of the machine.
                Trigger(root, {2.8f, 2.0f, 2.0f}, kToyIntake + vec3(0, 1.0f, 0));

                GameObject& body = Child(root, "Body");
                Show(body, ToyMachineBodyMesh(material)).castShadows = true;
                // The box goes from the ground to 2.6, taller than the body's 2.2, to take in the
                // hopper as well.
                body.AddComponent<engine::BoxCollider>(vec3(2.6f, 2.6f, 2.2f)).SetCenter({0, 1.3f, 0});
                // The toy it makes, big on the roof, so the machine reads from afar.
                GameObject& sign = Child(body, "Sign", {0.45f, 2.5f, 0.55f}, {0, 180, 0});
                sign.transform().SetLocalScale(vec3(1.5f));
                Show(sign, ToyMesh(material));

                GameObject& hinge = Child(root, "Puertita", {0.6f, 2.58f, -0.2f}, kLidShut);
                GameObject& lid = Child(hinge, "Lid");
                // The hinge's turn and its inverse cancel, so the lid starts aligned with the
                // machine. When the hinge later takes another pose, what shows is the difference
                // from the shut pose. Both use kLidShut, so a new shut pose needs no second edit.
                lid.transform().SetLocalRotation(glm::inverse(glm::quat(glm::radians(kLidShut))));
                Show(lid, LidMesh(material));

                GameObject& stream = Child(root, "TrashParticle", {0.0f, 1.3f, -1.7f});
                auto& ps = stream.AddComponent<engine::ParticleSystem>();
                // Quiet until something plays it; the loader receives the pointer as
                // trashParticle.
                ps.playOnAwake = false;
                ps.startLifetime = engine::MinMaxFloat(0.35f, 0.45f);
                ps.startSpeed = engine::MinMaxFloat(3.5f, 4.5f);
                ps.startSize = engine::MinMaxFloat(0.12f, 0.2f);
                ps.startColor = engine::MinMaxColor(MaterialColor(material), Hex(0xFFFFFF));
                ps.gravityModifier = 0.6f;
                ps.emission.rateOverTime = 24.0f;
                ps.shape.angle = 10.0f;
                ps.shape.radius = 0.15f;
                // The smoke's -90 degrees points straight up; -62 leans the stream 28 degrees from
                // that toward +z, so it arcs from in front of the machine to the hopper. At about
                // 4 m/s for 0.4 seconds a piece covers some 1.6 metres before gravity bends it.
                ps.shape.rotation = glm::quat(glm::radians(vec3(-62.0f, 0.0f, 0.0f)));

                GameObject& chimney = Child(root, "Smoke", {-0.85f, 3.3f, 0.7f});
                auto& smoke = chimney.AddComponent<engine::ParticleSystem>();
                smoke.playOnAwake = false;
                smoke.startLifetime = engine::MinMaxFloat(1.4f, 2.0f);
                smoke.startSpeed = engine::MinMaxFloat(0.8f, 1.3f);
                smoke.startSize = engine::MinMaxFloat(0.35f, 0.6f);
                smoke.startColor = engine::MinMaxColor(Hex(0xE6E6EE, 0.85f), Hex(0xB9B3C9, 0.7f));
                smoke.gravityModifier = -0.05f;
                smoke.emission.rateOverTime = 9.0f;
                smoke.shape.angle = 14.0f;
                smoke.shape.radius = 0.12f;
                smoke.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));
                // A puff that starts with size 0.5 leaves the chimney at 0.3 and has grown to 0.9
                // when it dies, so the smoke spreads as it thins.
                smoke.sizeOverLifetime = engine::ParticleCurve{{{0.0f, 0.6f}, {1.0f, 1.8f}}};

                // The belt from the body to the output, behind a gate of two doors.
                const float beltLength = kBeltEnd - kBeltStart;
                // The mesh is placed by its middle: (1.3 + 4.6) / 2 = 2.95, with a length of 3.3.
                Show(Child(root, "Conveyor", {(kBeltStart + kBeltEnd) * 0.5f, 0.0f, 0.0f}), ConveyorMesh(beltLength));
                GameObject& gate = Child(root, "Gate", {kBeltStart + 0.2f, 0.0f, 0.0f});
                GameObject& doorUp = Child(gate, "DoorUp", {0, 1.3f, 0});
                Show(doorUp, GateDoorMesh());
                // The lower door ends at 0.86 + 0.21 = 1.07 and the upper begins at 1.3 - 0.21 =
                // 1.09, so shut they leave a 2 cm slit and do not overlap.
                GameObject& doorDown = Child(gate, "DoorDown", {0, 0.86f, 0});
                Show(doorDown, GateDoorMesh());
                GameObject& path = Child(root, "ConveyorPath");
                // The points are made in riding order, from the body to the output, and before the
                // SplinePath is added to their parent.
                for (float x : {kBeltStart, 2.4f, 3.5f, kBeltEnd}) Child(path, "Point", {x, 1.05f, 0.0f});
                auto& spline = path.AddComponent<engine::SplinePath>();

                auto& loader = root.AddComponent<game::TrashLoader>();
                loader.garbageType = material;
                loader.trashParticle = &ps;
                loader.machineSmoke = &smoke;
                loader.puertita = &hinge;
                loader.doorUp = &doorUp;
                loader.doorDown = &doorDown;
                loader.trashTemplate = ToyConveyorBag(material);
                loader.splinePath = &spline;
                loader.toyCollectible = &ToyOutput(root, material);
                const FillDisplay display = MachineFillDisplay(w, root, {0.0f, 3.1f, -1.3f});
                loader.textCapacity = display.text;
                // A turning gear while it works, a tick once the toy is out.
                loader.workingText = "<sprite=" + std::to_string(static_cast<int>(Icon::Gear)) + ">";
                // The tag carries the icon's number, so the text follows the order of the Icon
                // enum.
                loader.readyText = "<sprite=" + std::to_string(static_cast<int>(Icon::Check)) + ">";
                loader.percentImage = display.fill;
            }};
}

namespace {

// The position counts from the middle of the parent's bottom edge to that of the button. At x =
// -215 and 215 two buttons of width 400 leave a gap of 30. Callers fetch the Button component
// right after, so PanelButton has to have added it.
RectTransform& PopupButton(engine::World& w, RectTransform& parent, const char* name, vec2 pos, vec4 color) {
    RectTransform& rt = Ui(w, name, &parent, {0.5f, 0.0f}, {0.5f, 0.0f}, pos, {400, 190});
    PanelButton(rt, color);
    return rt;
}

}  // namespace

// The name and both values start as empty labels; the popup gets pointers to them at the end and
// can fill them for the toy on offer.
engine::Template ToyPopup() {
    return {
        "UIToy", [](GameObject& root) {
            engine::World& w = root.world();
            // The body sits under the toy, which the offer camera holds in the upper half.
            auto [body, group, area] = OfferPanel(root, {0, 170}, {960, 600});
            auto& nameText = OfferRibbon(body, 700, Hex(0xFF9F1C), "ToyName", "", 64);
            RectTransform& ask = Ui(w, "Ask", &body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -95}, {860, 90});
            Label(ask, "NEW TOY! Sell it at the store", 44, Hex(0x2B2540));

            auto& popup = root.AddComponent<game::UIToyPopup>();
            // The listeners outlive this function, so they copy the handle instead of referring to
            // a local, and test it before the call in case the popup is gone.
            engine::Ref<game::UIToyPopup> ref = &popup;

            RectTransform& triple = PopupButton(w, body, "BtDouble", {-215, 60}, Hex(0xFF9F1C));
            triple.gameObject().GetComponent<engine::Button>()->onClick.AddListener(popup, [ref] {
                if (ref) ref->ClickDoubleIt();
            });
            Label(Ui(w, "Title", &triple, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -14}, {380, 80}), "x3  WATCH AD", 50,
                  Hex(0xFFFFFF));
            // Title and value hang from opposite edges of the 190 high button: the title ends 94
            // below the top and the value begins at 108, so they stay apart.
            RectTransform& tripleValue = Ui(w, "Value", &triple, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 22}, {380, 60});
            auto& tripleText = Label(tripleValue, "", 38, Hex(0x2B2540));

            RectTransform& one = PopupButton(w, body, "BtCollect", {215, 60}, Hex(0x32D96A));
            one.gameObject().GetComponent<engine::Button>()->onClick.AddListener(popup, [ref] {
                if (ref) ref->ClickCollect();
            });
            Label(Ui(w, "Title", &one, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -14}, {380, 80}), "TAKE IT", 50, Hex(0xFFFFFF));
            RectTransform& oneValue = Ui(w, "Value", &one, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 22}, {380, 60});
            auto& oneText = Label(oneValue, "", 38, Hex(0x2B2540));

            popup.container = &group;
            popup.btDouble = &triple.gameObject();
            popup.textDoubleValue = &tripleText;
            popup.btCollect = &one.gameObject();
            popup.textCollectValue = &oneText;
            popup.toyName = &nameText;
        }};
}

engine::Template ToyIconGroup() {
    return {"ToyGroup", [](GameObject& root) {
                auto& group = root.AddComponent<game::ToyUIGroup>();
                for (int i = 0; i < 3; ++i) {
                    // Turns the index into -1, 0 or 1. Toy 0 starts at x = -0.4 and flies left at
                    // 1.2, toy 1 goes straight up, toy 2 mirrors toy 0.
                    const float side = static_cast<float>(i - 1);
                    GameObject& toy = Child(root, "Toy" + std::to_string(i), {side * 0.4f, 1.6f, 0.0f});
                    auto& body = toy.AddComponent<engine::Rigidbody>();
                    // Tossed up and apart before they home in.
                    body.velocity = {side * 1.2f, 4.5f, -0.6f};
                    auto& icon = toy.AddComponent<game::ToyToUIObject>();
                    icon.rb = &body;
                    // Which toy was won is not known when the group is built, so an icon carries a
                    // model for every material, stored by toy number for ToyToUIObject to look up.
                    for (const game::Material& m : game::Materials()) {
                        GameObject& model = Child(toy, "Model", {0, -0.3f, 0}, {0, 180, 0});
                        model.transform().SetLocalScale(vec3(0.8f));
                        Show(model, ToyMesh(m.trash), vec3(0.08f));
                        icon.toyObject[static_cast<size_t>(m.toy)] = &model;
                    }
                    group.toys[static_cast<size_t>(i)] = &toy;
                }
            }};
}

}  // namespace content
