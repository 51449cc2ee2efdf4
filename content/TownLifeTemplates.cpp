/*
 * Puts together the town's machines, people, rats, catch effect and info bubbles from primitive
 * shapes and game components. Each public function returns a named template whose lambda fills an
 * empty root when it is run, so nothing is built at the call itself. Inside a lambda the children
 * come first, then the game component, which is handed pointers to them. Meshes come from cached
 * builders shared by the instances, while materials, particles and labels belong to each instance.
 * In most builders the work sits between BeginBatch and EndBatch, which must stay paired.
 */
#include "content/TownLifeTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/EconomyTemplates.h"
#include "content/Look.h"
#include "content/audio/Sounds.h"
#include "content/character/CharacterLook.h"
#include "content/character/CharacterSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/path/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/core/GameData.h"
#include "game/economy/BurnerCtrl.h"
#include "game/economy/MachineBurn.h"
#include "game/economy/MachineIman.h"
#include "game/progression/DialogInfo.h"
#include "game/progression/NPCController.h"
#include "game/progression/RatCtrl.h"
#include "game/progression/WorkersController.h"
#include "game/progression/Workman.h"
#include "game/ui/AutoDestroy.h"
#include "game/ui/BillboardFX.h"
#include "game/ui/ParticlesDisable.h"
#include "game/ui/RandomMat.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshHandle;
using engine::World;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// The angles are pitch, yaw and roll in degrees, turned to radians for glm. The new object belongs
// to the parent's world and hangs under its transform, so position and rotation are local to the
// parent.
GameObject& Child(GameObject& parent, const std::string& name, vec3 local = vec3(0.0f), vec3 eulerDeg = vec3(0.0f)) {
    GameObject& obj = parent.world().CreateGameObject(name, &parent.transform());
    obj.transform().SetLocalPosition(local);
    obj.transform().SetLocalRotation(glm::quat(glm::radians(eulerDeg)));
    return obj;
}

// Colours are baked into the mesh parts, so the material made here carries only the glow. Shadows
// are on by default; a caller that wants none switches them off on the returned renderer, as the
// burn machine's piles do.
engine::MeshRenderer& Show(GameObject& obj, MeshHandle mesh, vec3 emission = vec3(0.0f)) {
    engine::Material mat;
    mat.emission = emission;
    auto& r = obj.AddComponent<engine::MeshRenderer>(std::move(mesh), mat);
    r.castShadows = true;
    return r;
}

// The size is the full extent, not half of it. With the usual height 2 and centre y 1 the volume
// runs from the ground to 2 m.
void Trigger(GameObject& obj, vec3 size, vec3 center) {
    obj.AddComponent<engine::BoxCollider>(size, true).SetCenter(center);
}

// A kinematic body: walkers meet trigger volumes with it and push nothing.
void WalkerBody(GameObject& obj, float radius) {
    // The two flags go together: the body is moved by its transform or agent, so physics must
    // neither push it nor pull it down.
    auto& body = obj.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // Raising the centre by the radius rests the sphere on the object's origin: with radius 0.4 it
    // spans y 0 to 0.8.
    obj.AddComponent<engine::SphereCollider>(radius, true).SetCenter({0.0f, radius, 0.0f});
}

// ---- meshes -----------------------------------------------------------------

MeshHandle FurnaceMesh() {
    // The key names the finished mesh in the cache, so each builder here has its own. A builder
    // whose shape depended on an argument would need that argument in the key. Parts are centred
    // on their positions: the 2.6 high body at y 1.3 stands exactly on the ground, with the hatch
    // on the -z face.
    return Mesh::Cached("life.furnace", [] {
        Mesh m;
        m.Append(*Mesh::RoundedBox({3.0f, 2.6f, 2.4f}, 0.2f), At({0, 1.3f, 0}), Hex(0xB5523B));
        m.Append(*Mesh::Box({3.1f, 0.25f, 2.5f}), At({0, 2.7f, 0}), Hex(0x4A3F44));
        m.Append(*Mesh::Box({1.6f, 0.9f, 0.1f}), At({0, 1.1f, -1.22f}), Hex(0x2B2228));     // hatch
        m.Append(*Mesh::Cylinder(0.35f, 2.2f, 12), At({0.9f, 3.6f, 0.6f}), Hex(0x5C5359));  // chimney
        m.Append(*Mesh::Cylinder(0.42f, 0.2f, 12), At({0.9f, 4.7f, 0.6f}), Hex(0x3B3439));
        return m;
    });
}

// The glow disc is centred at 1.31 and 0.05 thick, so its top at 1.335 stands just clear of the
// drum's lid at 1.3. Lowered below that, it would vanish inside the drum.
MeshHandle BurnerMesh() {
    return Mesh::Cached("life.burner", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(1.1f, 1.3f, 16), At({0, 0.65f, 0}), Hex(0x6B6F7A));
        m.Append(*Mesh::Torus(1.1f, 0.12f, 20, 8), At({0, 1.3f, 0}), Hex(0x3A3F52));
        m.Append(*Mesh::Cylinder(0.85f, 0.05f, 16), At({0, 1.31f, 0}), Hex(0xFF7A1A));  // the glow inside
        return m;
    });
}

// One squashed lump with a box stuck in it. Both the burn machine and the crane stack copies of
// it, and they turn each copy differently so the repeats don't show.
MeshHandle HeapPileMesh() {
    return Mesh::Cached("life.heappile", [] {
        Mesh m;
        m.Append(*Mesh::Icosphere(0.45f, 1), At({0, 0.25f, 0}, {}, {1.2f, 0.6f, 1.0f}), Hex(0x6E7B4F));
        m.Append(*Mesh::Box({0.35f, 0.3f, 0.3f}), At({0.2f, 0.45f, 0.1f}, {0, 25, 10}), Hex(0x9A8C6A));
        return m;
    });
}

// The yellow turntable ends at y 1.1, the height at which the crane template seats the arm. Change
// one and the other must follow.
MeshHandle CraneBaseMesh() {
    return Mesh::Cached("life.cranebase", [] {
        Mesh m;
        m.Append(*Mesh::Box({2.2f, 0.5f, 2.2f}), At({0, 0.25f, 0}), Hex(0x3A3F52));
        m.Append(*Mesh::Cylinder(0.8f, 0.6f, 16), At({0, 0.8f, 0}), Hex(0xFFC83D));
        return m;
    });
}

// The origin is the turning point: the cab stands on it and the boom reaches out along +z, so a
// plain yaw swings the whole arm. The -18 degree tilt lifts the boom's far end to about y 1.85,
// where the cable's top at 1.8 meets it; the cable then runs down into the grab.
MeshHandle CraneArmMesh() {
    return Mesh::Cached("life.cranearm", [] {
        Mesh m;
        m.Append(*Mesh::Box({1.1f, 1.0f, 1.1f}), At({0, 0.5f, 0}), Hex(0xFFC83D));  // cab
        m.Append(*Mesh::Box({0.8f, 0.5f, 0.05f}), At({0, 0.7f, -0.56f}), Hex(0x9AD0F5));
        m.Append(*Mesh::Box({0.3f, 0.3f, 4.2f}), At({0, 1.2f, 2.2f}, {-18, 0, 0}), Hex(0xF2A81D));  // boom
        m.Append(*Mesh::Cylinder(0.03f, 1.4f, 6), At({0, 1.1f, 4.1f}), Hex(0x2B2540));              // cable
        m.Append(*Mesh::Box({0.7f, 0.25f, 0.7f}), At({0, 0.35f, 4.1f}), Hex(0x5C6274));             // grab
        return m;
    });
}

MeshHandle SkipMesh() {
    return Mesh::Cached("life.skip", [] {
        Mesh m;
        m.Append(*Mesh::Box({2.0f, 0.9f, 1.2f}), At({0, 0.45f, 0}), Hex(0x2E9E5B));
        m.Append(*Mesh::Box({2.1f, 0.1f, 1.3f}), At({0, 0.92f, 0}), Hex(0x236F41));
        for (float x : {-0.5f, 0.1f, 0.6f})
            m.Append(*Mesh::Icosphere(0.28f, 1), At({x, 1.05f, 0.1f}), Hex(0xF2F2F2));  // bags peeping out
        return m;
    });
}

MeshHandle CarriedBagMesh() {
    return Mesh::Cached("life.carriedbag", [] {
        Mesh m;
        m.Append(*Mesh::Icosphere(0.22f, 1), At({0, 0, 0}, {}, {1.0f, 1.2f, 0.9f}), Hex(0x333842));
        m.Append(*Mesh::Cone(0.08f, 0.14f, 8), At({0, 0.3f, 0}), Hex(0x333842));
        return m;
    });
}

// Modelled around the head's top rather than the ground, because it is hung from a head bone. The
// sphere is flattened to 0.55 of its height and the wide thin cylinder makes the brim.
MeshHandle HardHatMesh() {
    return Mesh::Cached("life.hardhat", [] {
        Mesh m;
        m.Append(*Mesh::Sphere(0.39f, 14, 7), At({0, 0.12f, 0}, {}, {1.0f, 0.55f, 1.0f}), Hex(0xFFC83D));
        m.Append(*Mesh::Cylinder(0.46f, 0.04f, 16), At({0, 0.1f, 0}), Hex(0xFFC83D));
        return m;
    });
}

// No colour is given to these parts, unlike the other meshes, so that the coat's shade can come
// from the material and differ from rat to rat.
MeshHandle RatBodyMesh() {
    return Mesh::Cached("life.ratbody", [] {
        Mesh m;
        m.Append(*Mesh::Sphere(0.22f, 12, 8), At({0, 0.2f, 0}, {}, {1.0f, 0.8f, 1.6f}));
        m.Append(*Mesh::Sphere(0.14f, 10, 6), At({0, 0.25f, 0.34f}, {}, {0.9f, 0.85f, 1.2f}));  // head
        return m;
    });
}

// Kept apart from the body because these parts carry their own colours; on the same renderer the
// fur material would tint the pink and the eyes too.
MeshHandle RatDetailMesh() {
    return Mesh::Cached("life.ratdetail", [] {
        Mesh m;
        const vec4 pink = Hex(0xF2A0B0);
        m.Append(*Mesh::Cylinder(0.08f, 0.02f, 10), At({-0.09f, 0.38f, 0.32f}, {0, 0, 90}), pink);  // ears
        m.Append(*Mesh::Cylinder(0.08f, 0.02f, 10), At({0.09f, 0.38f, 0.32f}, {0, 0, 90}), pink);
        m.Append(*Mesh::Sphere(0.03f, 6, 4), At({0, 0.24f, 0.5f}), pink);                 // nose
        m.Append(*Mesh::Sphere(0.025f, 6, 4), At({-0.06f, 0.3f, 0.44f}), Hex(0x111111));  // eyes
        m.Append(*Mesh::Sphere(0.025f, 6, 4), At({0.06f, 0.3f, 0.44f}), Hex(0x111111));
        // The tail curls away behind in three bits.
        m.Append(*Mesh::Cylinder(0.025f, 0.25f, 6), At({0, 0.14f, -0.42f}, {70, 0, 0}), pink);
        // Each bit is thinner, shorter and turned further sideways than the one before, and starts
        // near where that one ends. Moving one means moving its neighbours, or the tail breaks.
        m.Append(*Mesh::Cylinder(0.022f, 0.22f, 6), At({0.06f, 0.1f, -0.62f}, {80, 25, 0}), pink);
        m.Append(*Mesh::Cylinder(0.02f, 0.18f, 6), At({0.15f, 0.09f, -0.76f}, {85, 60, 0}), pink);
        for (float x : {-0.13f, 0.13f})
            for (float z : {-0.18f, 0.18f}) m.Append(*Mesh::Sphere(0.05f, 6, 4), At({x, 0.04f, z}), pink);  // feet
        return m;
    });
}

// ---- UI bits ------------------------------------------------------------------

// A small world-space canvas `height` metres above the object, facing the camera.
engine::RectTransform& WorldPanel(GameObject& owner, const char* name, float height, vec2 size) {
    // Sizes on the panel are in canvas units, and the 0.01 scale makes 100 of them one metre when
    // the owner is unscaled: a 90 unit mark is 0.9 m wide.
    GameObject& root = Child(owner, name, {0.0f, height, 0.0f});
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    root.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    root.transform().SetLocalScale(vec3(0.01f));
    root.AddComponent<game::BillboardFX>();
    return rect;
}

// The round "!" over a person's head; its group's alpha shows it.
engine::CanvasGroup& SpeechMark(GameObject& person, float height) {
    // The group sits on the canvas root, above both the disc and the "!", so one alpha fades them
    // together. The disc is made before the mark so that the mark is the later sibling.
    engine::RectTransform& rect = WorldPanel(person, "SpeechMark", height, {90.0f, 90.0f});
    auto& group = rect.gameObject().AddComponent<engine::CanvasGroup>();
    World& w = person.world();
    engine::RectTransform& disc = Ui(w, "Bubble", &rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(disc, engine::SpriteRegistry::Register("circle"), Hex(0xFFFFFF));
    engine::RectTransform& mark = Ui(w, "Mark", &rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {90, 90});
    Label(mark, "!", 70.0f, Hex(0xF2662E));
    return group;
}

// ---- people -------------------------------------------------------------------

GameObject& Person(GameObject& root, const PersonLook& look) {
    // The rig must exist before it can be dressed, and the dressing covers the backpack too,
    // although it is hidden afterwards. The head bone is returned so that a caller can hang a hat
    // on it and have it follow the head.
    CharacterRig& rig = BuildCharacterSkeleton(root);
    CharacterLook dress;
    dress.shirt = look.shirt;
    dress.trousers = look.trousers;
    dress.hair = look.hair;
    dress.skin = look.skin;
    // The bag is a darker version of the shirt: a shirt of 0.2, 0.7, 0.45 gives 0.14, 0.49, 0.315.
    dress.bag = look.shirt * 0.7f;
    dress.Dress(rig);
    // Walkers only wear the backpack when they are the player.
    if (GameObject* bag = rig.bone(CharacterRig::Bag)) bag->SetActive(false);
    return *rig.bone(CharacterRig::Head);
}

// The agent's radius of 0.4 equals the radius that callers pass to WalkerBody, so path finding and
// triggers agree on how wide a person is. The speed is in metres per second.
engine::NavAgent& Walker(GameObject& root, float speed, float stopping) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.speed = speed;
    agent.stoppingDistance = stopping;
    agent.radius = 0.4f;
    return agent;
}

}  // namespace

// ---- burn machine -------------------------------------------------------------

int BurnMachinePileCount() {
    // The tuning's levels 0 to 5, and one pile to spare.
    return game::GameData().GetBurnMachineGarbageLimit(5) / game::MachineBurn::kUnitsPerPile + 1;
}

engine::Template BurnMachine() {
    return {"BurnMachine", [](GameObject& root) {
                World& w = root.world();
                root.name = "BurnMachine";
                // Closed by EndBatch at the end of the lambda; an early return in between would
                // leave the batch open.
                w.BeginBatch();
                // The volume covers z -3.3 to -1.3 and so ends just short of the hatch, whose
                // front is at -1.27. It sits on the root, beside the machine component, not on the
                // body.
                Trigger(root, {3.2f, 2.0f, 2.0f}, {0.0f, 1.0f, -2.3f});  // the intake in front of the hatch
                GameObject& body = Child(root, "Body");
                Show(body, FurnaceMesh());
                body.AddComponent<engine::BoxCollider>(vec3(3.0f, 2.6f, 2.4f)).SetCenter({0, 1.3f, 0});

                // At y 2.85 the piles rest just above the furnace's top slab, which ends at 2.825.
                GameObject& piles = Child(body, "StatusTrashBags", {0.0f, 2.85f, -0.3f});
                const int pileCount = BurnMachinePileCount();
                for (int i = 0; i < pileCount; ++i) {
                    // Twelve piles make a layer of four columns by three rows, and integer
                    // division picks layer and row. Pile 17 is layer 1, cell 5: column 1, row 1,
                    // so it lies at x -0.25, y 0.2, z 0.
                    int layer = i / 12, cell = i % 12;
                    vec3 p((cell % 4 - 1.5f) * 0.5f, layer * 0.2f, (cell / 4 - 1) * 0.5f);
                    // The 41 degree step gives neighbours different headings. Shadows are off, as
                    // these are many small objects close together.
                    Show(Child(piles, "Pile", p, {0.0f, 41.0f * i, 0.0f}), HeapPileMesh()).castShadows = false;
                }

                engine::ParticleSystem& ps = HopperStream(root);

                // The belt fills the gap exactly: it starts at the furnace's side, x 1.5, and its
                // 4.4 m end at 5.9, which is the burner's centre at 7.0 less its radius of 1.1.
                const float beltLength = 4.4f;
                Show(Child(root, "Conveyor", {1.5f + beltLength * 0.5f, 0.0f, 0.0f}),
                     ConveyorMesh(beltLength, kOverheadDeck));
                GameObject& path = Child(root, "ConveyorPath");
                // The belt's points are flat pairs, so they become x and y with z 0, and the path
                // stays in the machine's own upright plane along the conveyor.
                for (vec2 p : OverheadBeltPath()) Child(path, "Point", {p.x, p.y, 0.0f});
                auto& spline = path.AddComponent<engine::SplinePath>();

                GameObject& burnerObj = Child(root, "Burner", {7.0f, 0.0f, 0.0f});
                Show(burnerObj, BurnerMesh(), vec3(0.15f, 0.05f, 0.0f));
                burnerObj.AddComponent<engine::BoxCollider>(vec3(2.2f, 1.3f, 2.2f)).SetCenter({0, 0.65f, 0});
                // The mouth constant is measured from the machine's root, but this object hangs
                // under the burner. Taking off the burner's offset converts it, which works
                // because the burner is not rotated. If the burner moves, this 7.0 must move with
                // it.
                GameObject& mouth = Child(burnerObj, "Mouth", kOverheadBeltMouth - vec3(7.0f, 0.0f, 0.0f));
                Trigger(mouth, kOverheadBeltMouthSize, {});
                auto& burner = mouth.AddComponent<game::BurnerCtrl>();
                // Makes one looping emitter and registers it with the burner, which is why the
                // burner component has to exist first. Speed and size range from 60 percent of the
                // given value up to it: flames of speed 2.5 start between 1.5 and 2.5.
                auto fire = [&](const char* name, unsigned from, unsigned to, float size, float speed, float rate) {
                    // The emitter sits just above the glow disc, and the -90 degree pitch turns
                    // its forward axis upwards.
                    GameObject& f = Child(burnerObj, name, {0.0f, 1.35f, 0.0f}, {-90.0f, 0.0f, 0.0f});
                    auto& p = f.AddComponent<engine::ParticleSystem>();
                    // Nothing burns at start-up; the emitters wait to be played through the
                    // burner's list.
                    p.playOnAwake = false;
                    p.looping = true;
                    p.startLifetime = engine::MinMaxFloat(0.5f, 0.9f);
                    p.startSpeed = engine::MinMaxFloat(speed * 0.6f, speed);
                    p.startSize = engine::MinMaxFloat(size * 0.6f, size);
                    p.startColor = engine::MinMaxColor(Hex(from), Hex(to));
                    p.gravityModifier = -0.1f;
                    p.emission.rateOverTime = rate;
                    p.shape.angle = 15.0f;
                    p.shape.radius = 0.6f;
                    burner.particles.emplace_back(&p);
                };
                fire("Flames", 0xFFC83D, 0xFF5A1F, 0.45f, 2.5f, 40.0f);
                fire("Smoke", 0x6B6F7A, 0x3A3F52, 0.7f, 1.5f, 12.0f);
                GameObject& drops = Child(burnerObj, "SpawnCoinPos");
                // Three drop points in a row, 1.2 m apart and 1.2 m in front of the burner's
                // collider, on the same side as the furnace intake, so coins don't land inside the
                // burner.
                for (float x : {-1.2f, 0.0f, 1.2f}) Child(drops, "Drop", {x, 0.6f, -2.3f});
                burner.spawnCoinPos = &drops;
                burner.coinsTemplate = CoinBurst({.showOnly = false, .count = 8});
                auto& roar = mouth.AddComponent<engine::AudioSource>();
                roar.clip = Sounds::Get("shredder");

                // Wired last, when the piles, stream and spline exist. The pointers lead to
                // objects under this same root.
                auto& machine = root.AddComponent<game::MachineBurn>();
                machine.statusTrashBags = &piles;
                machine.trashParticle = &ps;
                machine.trashTemplate = ConveyorBag(false);
                machine.splinePath = &spline;

                const FillDisplay display = MachineFillDisplay(w, root, {0.0f, 3.6f, -1.35f});
                machine.textPercent = display.text;
                machine.percentImage = display.fill;
                w.EndBatch();
            }};
}

// ---- crane --------------------------------------------------------------------

engine::Template GarbageCrane(int piles) {
    // The count is captured by value because the lambda runs after this call has returned. Zero
    // piles gives a working crane with an empty heap.
    return {"GarbageCrane", [piles](GameObject& root) {
                World& w = root.world();
                root.name = "GarbageCrane";
                w.BeginBatch();
                Show(Child(root, "Base"), CraneBaseMesh());
                root.AddComponent<engine::BoxCollider>(vec3(2.2f, 1.1f, 2.2f)).SetCenter({0, 0.55f, 0});
                GameObject& arm = Child(root, "Arm", {0.0f, 1.1f, 0.0f});
                Show(arm, CraneArmMesh());
                GameObject& heap = Child(root, "Heap", {-2.6f, 0.0f, 0.4f});
                for (int i = 0; i < piles; ++i) {
                    // Turning 2.4 radians, about 137.5 degrees, per pile keeps neighbours from
                    // lining up. The radius cycles through 0.25, 0.47 and 0.69, and every three
                    // piles rise by 0.18. Pile 4 gets angle 9.6, radius 0.47 and height 0.18, so
                    // it lies at about x -0.46, z -0.08.
                    float a = 2.4f * static_cast<float>(i);
                    float r = 0.25f + 0.22f * static_cast<float>(i % 3);
                    Show(Child(heap, "HeapPile", {std::cos(a) * r, 0.18f * static_cast<float>(i / 3), std::sin(a) * r},
                               {0.0f, 53.0f * i, 0.0f}),
                         HeapPileMesh());
                }
                auto& animator = root.AddComponent<engine::Animator>();
                // The parameter is created here with 0, the resting value, before the crane
                // component and the swing are given the animator.
                animator.AddInteger("state", 0);
                auto& crane = root.AddComponent<game::MachineIman>();
                crane.animator = &animator;
                crane.containerGarbage = &heap;
                // The arm swings while the crane works: a look of its own, read
                // from the animator's "state" each frame.
                struct Swing : engine::Component {
                    // Both references are looked up again each frame, and the update does nothing
                    // if either is gone or not yet set.
                    engine::Ref<engine::Animator> animator;
                    engine::Ref<GameObject> arm;
                    float angle = 0.0f;
                    void Update() override {
                        auto* a = animator.Get();
                        auto* o = arm.Get();
                        if (!a || !o) return;
                        // Only state 1 swings the arm out; any other value brings it back to rest.
                        const float target = a->GetInteger("state") == 1 ? 140.0f : 0.0f;
                        // The step is limited to 90 degrees a second both ways, so the full 140
                        // takes about 1.6 seconds. A 0.02 s frame moves at most 1.8 degrees. When
                        // less than a step is left, the clamp returns the rest itself, so the arm
                        // lands on the target without overshooting.
                        angle += std::clamp(target - angle, -90.0f * engine::Time::deltaTime,
                                            90.0f * engine::Time::deltaTime);
                        // The rotation is set outright from the stored angle, so any other turn
                        // given to the arm is overwritten in the next frame.
                        o->transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), vec3(0, 1, 0)));
                    }
                };
                auto& swing = root.AddComponent<Swing>();
                swing.animator = &animator;
                swing.arm = &arm;
                w.EndBatch();
            }};
}

engine::Template WorkerLoadZone() {
    return {"LoadZoneWorker", [](GameObject& root) {
                root.name = "LoadZoneWorker";
                root.tag = "LoadZoneWorker";
                Trigger(root, {3.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f});
                // The skip covers z 1.3 to 2.5 while the zone ends at 1.5, so a worker triggers
                // the zone before reaching it. The skip itself has no collider.
                GameObject& skip = Child(root, "Skip", {0.0f, 0.0f, 1.9f});
                Show(skip, SkipMesh());
            }};
}

// ---- people -------------------------------------------------------------------

engine::Template WorkmanTemplate(PersonLook look) {
    // The look is copied into the lambda, so one template gives every workman it makes the same
    // clothes.
    return {"Workman", [look](GameObject& root) {
                root.name = "Workman";
                root.world().BeginBatch();
                GameObject& head = Person(root, look);
                Show(Child(head, "HardHat", {0.0f, 0.34f, 0.0f}), HardHatMesh());
                // The carried bag hangs from the root at waist height, not from a hand bone, so it
                // keeps its place in front of the body whatever the arms do. The workman component
                // gets this object as its load.
                GameObject& hands = Child(root, "GarbageHands", {0.0f, 0.85f, 0.42f});
                Show(hands, CarriedBagMesh());
                WalkerBody(root, 0.4f);
                // The speed is read when the workman is made; later changes to the tuning don't
                // reach those already walking unless other code sets the agent again.
                Walker(root, game::GameData().GetWorkersSpeed(), 0.3f);
                auto& man = root.AddComponent<game::Workman>();
                man.garbageHands = &hands;
                root.world().EndBatch();
            }};
}

engine::Template HireableWorkerTemplate() {
    return {"HireableWorker", [](GameObject& root) {
                root.name = "HireableWorker";
                root.world().BeginBatch();
                PersonLook look;
                look.shirt = {0.2f, 0.7f, 0.45f};
                look.trousers = {0.3f, 0.3f, 0.35f};
                look.hair = {0.85f, 0.6f, 0.2f};
                GameObject& head = Person(root, look);
                Show(Child(head, "Cap", {0.0f, 0.3f, 0.05f}), HardHatMesh());
                GameObject& bag = Child(root, "Bag", {0.25f, 1.25f, -0.2f});
                // He shares the workman's bag mesh, enlarged 1.6 times below and carried at the
                // shoulder instead of in front.
                Show(bag, CarriedBagMesh()).castShadows = true;
                bag.transform().SetLocalScale(vec3(1.6f));
                // The chat volume: walk up to him and he talks.
                WalkerBody(root, 0.4f);
                Trigger(root, {3.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f});
                // The stopping distance is 1.6 against the workman's 0.3, so he halts well short
                // of his goal rather than on top of it.
                auto& agent = Walker(root, 5.5f, 1.6f);
                auto& w = root.AddComponent<game::WorkersController>();
                w.agent = &agent;
                // This builder adds no animator of its own; the lookup relies on Person having set
                // up the character on the root beforehand.
                w.animator = root.GetComponent<engine::Animator>();
                w.bagObject = &bag;
                w.canvasGroup = &SpeechMark(root, 2.3f);
                w.dialogs = {"Hey! That bag looks heavy. Let me carry it for you!",
                             "Watch a short video and I'll haul your trash to the machine.",
                             "I'm strong, cheap and I never drop a single wrapper."};
                // One entry for each of the three dialog lines above; keep the two lists the same
                // length when adding a line.
                w.avatars = {2, 2, 2};
                root.world().EndBatch();
            }};
}

engine::Template Townsperson(const TownspersonOptions& options) {
    // The options arrive by reference but are captured as a copy, because the caller's object may
    // be gone when the template runs.
    return {"Townsperson", [options](GameObject& root) {
                root.name = "Townsperson";
                root.world().BeginBatch();
                Person(root, options.look);
                WalkerBody(root, 0.4f);
                // A wider volume than the walker's sphere, reaching 1.6 m to each side, so the
                // player is noticed before touching the person. No agent is added, so this person
                // has no path finding.
                Trigger(root, {3.2f, 2.0f, 3.2f}, {0.0f, 1.0f, 0.0f});
                auto& npc = root.AddComponent<game::NPCController>();
                npc.dialogs = options.dialogs;
                npc.avatars = options.avatars;
                npc.canvasGroup = &SpeechMark(root, 2.3f);
                root.world().EndBatch();
            }};
}

engine::Template Rat() {
    return {"Rat", [](GameObject& root) {
                root.name = "Rat";
                root.world().BeginBatch();
                GameObject& body = Child(root, "Body");
                auto& fur = Show(body, RatBodyMesh());
                // The three shades are materials for the body alone. The first is also put on the
                // renderer straight away, so the coat never depends on a later pick to have a fur
                // colour.
                auto& shades = body.AddComponent<game::RandomMat>();
                for (unsigned c : {0x8D8A86u, 0x6F6963u, 0x9C8F84u}) shades.mat.push_back(engine::Material::Hex(c));
                fur.material = shades.mat.front();
                Show(Child(root, "Details"), RatDetailMesh());
                root.AddComponent<engine::SphereCollider>(0.45f, true).SetCenter({0.0f, 0.25f, 0.0f});
                auto& agent = root.AddComponent<engine::NavAgent>();
                agent.radius = 0.3f;
                agent.acceleration = 30.0f;
                // With 1080 degrees, three full turns, a second and the high acceleration, a rat
                // can change direction almost at once. The speed is not set here.
                agent.angularSpeed = 1080.0f;
                root.AddComponent<game::RatCtrl>().agent = &agent;
                root.world().EndBatch();
            }};
}

engine::Template CatchPuff() {
    return {"CatchPuff", [](GameObject& root) {
                root.name = "CatchPuff";
                // Makes one short, non-looping emitter and returns its object so that more can be
                // added to it. The particle count is only approximate, since it is reached through
                // a rate.
                auto burst = [&](const char* name, unsigned from, unsigned to, float speed, int count) -> GameObject& {
                    GameObject& o = Child(root, name, {0.0f, 0.4f, 0.0f});
                    auto& p = o.AddComponent<engine::ParticleSystem>();
                    p.looping = false;
                    p.duration = 0.3f;
                    p.startLifetime = engine::MinMaxFloat(0.4f, 0.7f);
                    p.startSpeed = engine::MinMaxFloat(speed * 0.5f, speed);
                    p.startSize = engine::MinMaxFloat(0.15f, 0.3f);
                    p.startColor = engine::MinMaxColor(Hex(from), Hex(to));
                    p.gravityModifier = 0.4f;
                    // Spreads the wanted count over the emission time: 18 dust particles in 0.3 s
                    // is a rate of 60, and 6 sparkles is 20.
                    p.emission.rateOverTime = static_cast<float>(count) / p.duration;
                    p.shape.angle = 80.0f;
                    // Here the shape is turned upwards instead of the object, and the 80 degree
                    // angle spreads the puff nearly flat around the spot.
                    p.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));
                    return o;
                };
                burst("Dust", 0xE8E2D6, 0xB7AFA3, 3.0f, 18);
                // A few sparkles; each one shows in one puff of three.
                for (int i = 0; i < 3; ++i)
                    burst("Sparkle", 0xFFE27A, 0xFFC83D, 4.5f, 6).AddComponent<game::ParticlesDisable>();
                // The last particle can be born at 0.3 s and live 0.7 s, so all have faded by
                // about 1 s. The delay must stay above that sum or the puff is cut off.
                root.AddComponent<game::AutoDestroy>().delay = 1.5f;
            }};
}

engine::Template InfoBubble(game::GameUI ui) {
    return {"InfoBubble", [ui](GameObject& root) {
                root.name = "InfoBubble";
                World& w = root.world();
                w.BeginBatch();
                // Store bubbles show two prices and need the taller panel; the other kinds show
                // one number. The same flag picks the rows further down.
                const bool store = ui == game::GameUI::StoreMetal || ui == game::GameUI::StorePlastic ||
                                   ui == game::GameUI::StoreOrganic || ui == game::GameUI::StorePaper;
                const float height = store ? 170.0f : 96.0f;
                // The panel has no height offset, so whoever places the root must put it where the
                // bubble should float.
                engine::RectTransform& canvas = WorldPanel(root, "Bubble", 0.0f, {260.0f, height});
                // The part that pops: in canvas units, so its scale runs 0 to 1.
                engine::RectTransform& rect = Ui(w, "Body", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, height});
                Picture(Ui(w, "Back", &rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, height}),
                        engine::SpriteRegistry::Register("panel"), Hex(0xFFFFFF, 0.95f), engine::Image::Type::Sliced);
                const auto coin = engine::SpriteRegistry::Register("circle");
                // Builds an icon on the left and an empty label to its right, and returns the
                // label. The icon covers x -97 to -43 and the label -45 to 105, inside the panel's
                // 130 to each side.
                auto row = [&](const char* name, float y, vec4 iconColor) -> engine::Text& {
                    Picture(Ui(w, name, &rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {-70, y}, {54, 54}), coin, iconColor);
                    engine::RectTransform& label = Ui(w, name, &rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, y}, {150, 70});
                    return Label(label, "", 52.0f, Hex(0x2B2540));
                };
                // The component sits on the inner body, not on the canvas, so scaling it to zero
                // leaves the canvas's own 0.01 scale alone.
                auto& info = rect.gameObject().AddComponent<game::DialogInfo>();
                info.gameUI = ui;
                if (store) {
                    // The rows are 38 above and below the middle; with 54 unit icons they reach
                    // 65, inside the panel's half height of 85.
                    info.priceBasic = &row("Piece", 38.0f, Hex(0xFFC83D));
                    info.priceToy = &row("Toy", -38.0f, Hex(0xF2662E));
                } else {
                    // Only the first label is filled in here. The toy price stays unset for these
                    // kinds, so code that uses it must go by the kind or check it first.
                    info.priceBasic = &row("Need", 0.0f, Hex(0x7BD389));
                }
                w.EndBatch();
            }};
}

}  // namespace content
