/*
 * Builds the player's object tree and the joystick's screen UI in code, out of primitive shapes
 * joined into coloured meshes. BuildPlayer does the main work: it creates the body, skeleton,
 * costume pieces, bag holder, effects and vacuum under one root, and hands references to them to
 * the game components that switch or move them later. The mesh functions keep their results in
 * Mesh::Cached under a name plus index, so AccesoryMesh gives pick-ups the same shapes the
 * character wears. Order counts in BuildPlayer: the skeleton comes first because pieces hang on
 * its bones, and the bag moves under its holder before the rest pose is captured.
 */
#include "content/PlayerTemplate.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "content/Look.h"
#include "content/audio/SoundObjects.h"
#include "content/audio/Sounds.h"
#include "content/character/CharacterLook.h"
#include "content/character/CharacterSkeleton.h"
#include "content/icons/Icons.h"
#include "content/ui/BagFullMoment.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerController.h"
#include "game/player/VacuumCtrl.h"
#include "game/player/VacuumFX.h"
#include "game/player/VacuumRadius.h"
#include "game/player/VacuumScaler.h"
#include "game/progression/AccesoryCatalogue.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshHandle;
using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using D = CharacterDimensions;

// A unit-long shape standing along y, stretched and turned to run from a to b.
mat4 Between(vec3 a, vec3 b) {
    vec3 d = b - a;
    float len = glm::length(d);
    // glm::rotation needs two unit vectors, hence d / len. The points must differ, because a zero
    // length has no direction and the division would yield NaN.
    glm::quat turn = glm::rotation(vec3(0, 1, 0), d / len);
    // Read right to left: stretch along y, turn y onto the line, then move to the midpoint, which
    // assumes a shape centred on its origin. Only y is stretched, so a tube keeps its radius. For
    // (0.22, -0.05, 0.22) to (0.06, -0.64, 0.6) the length is about 0.72 and the midpoint (0.14,
    // -0.345, 0.41).
    return glm::scale(glm::translate(mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn), vec3(1, len, 1));
}

// Creates the object in the parent's own world. The position is local to the parent, so the child
// follows a bone or the root as it moves.
GameObject& Child(GameObject& parent, const std::string& name, vec3 at = vec3(0.0f)) {
    GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// A costume piece: its own object under `parent`, hidden until the
// controller shows it; an empty mesh makes an empty variant.
GameObject& Piece(GameObject& parent, const std::string& name, vec3 at, MeshHandle mesh) {
    GameObject& o = Child(parent, name, at);
    // An empty handle adds no renderer, yet the object still exists, so "nothing worn" can be
    // switched on and off like any other variant.
    if (mesh) o.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::Color(1.0f, 1.0f, 1.0f));
    o.SetActive(false);
    return o;
}

// ---- hats: built on the head bone, the top of the head at y ≈ 0.7 ------------

constexpr float kEmptyBagScale = 0.7f;
// The cargo scales the bag from 1 (empty) up to 5; on the character that
// reads as a bag some three times its empty size at most, never bigger than
// the character. kBagGrowth of each step of the cargo's scale shows.
constexpr float kBagGrowth = 0.3f;

// Holds the bag: turns the cargo's scale of the bag into one that reads.
class BagHolder : public engine::Component {
public:
    engine::Ref<GameObject> bag;
    // Runs in LateUpdate so that a scale written to the bag during the same frame's Update is
    // already there to be read. Only x is read, so the bag is taken to be scaled evenly on all
    // axes.
    void LateUpdate() override {
        GameObject* b = bag.Get();
        if (!b) return;
        // The floor of 0.001 keeps the division below finite if the bag is ever scaled to zero.
        float s = std::max(b->transform().localScale().x, 1e-3f);
        float shown = 1.0f + (s - 1.0f) * kBagGrowth;
        // The bag is a child of this holder, so their scales multiply; dividing by s cancels the
        // bag's own scale and leaves kEmptyBagScale * shown. With s = 1 the holder gets 0.7. With
        // s = 5, shown is 2.2, the holder gets 0.308, and the bag appears at 5 * 0.308 = 1.54.
        transform().SetLocalScale(vec3(kEmptyBagScale * shown / s));
    }
};
// Measured from the head bone's origin, which sits at the neck, not from the centre of the head.
constexpr float kHeadTop = D::neckToHeadCentre + D::headRadius;

// The crown is a sphere slightly larger than the head, so the two surfaces don't coincide,
// squashed to 62% of its height. The peak is a flat disc moved forward along +z. Only the crown
// follows D::headRadius; the peak's size and offset are fixed numbers to adjust by hand if the
// head changes.
MeshHandle Cap(vec4 crown, vec4 peak) {
    Mesh m;
    m.Append(*Mesh::Sphere(D::headRadius * 1.04f, 16, 8), AtScaled({0, 0, 0}, {1, 0.62f, 1}), crown);
    m.Append(*Mesh::Cylinder(0.2f, 0.03f, 16), AtScaled({0, -0.02f, 0.3f}, {1.2f, 1, 1}), peak);
    return Mesh::Share(std::move(m));
}

// The index is part of the cache key, so each hat keeps its own mesh. Index 0 and unknown indices
// fall through to an empty mesh, which is not the same as an empty handle; both callers test for 0
// first so that a bare head gets no renderer.
MeshHandle HatMesh(int index) {
    return Mesh::Cached("player.hat." + std::to_string(index), [index] {
        Mesh m;
        const vec4 white = Hex(0xFFFFFF);
        switch (index) {
            // Cap returns a shared handle while the lambda must return a Mesh by value in all its
            // branches, so the shared mesh is copied here.
            case 1: return Mesh(*Cap(Hex(0xFF8A1F), Hex(0xE06A00)));
            case 2:  // beer mugs on a band
                m.Append(*Mesh::Cylinder(0.37f, 0.08f), AtScaled({0, 0.0f, 0}), Hex(0x8D5A2B));
                // s mirrors the part to both sides: -1 puts a mug at x = -0.3 and +1 at x = 0.3.
                // The other paired parts use the same trick.
                for (float s : {-1.0f, 1.0f}) {
                    m.Append(*Mesh::Cylinder(0.1f, 0.22f), AtScaled({s * 0.3f, 0.14f, 0}), Hex(0xF4B400));
                    // The foam, squashed to half height, spans y 0.215 to 0.325. The mug ends at
                    // 0.14 + 0.11 = 0.25, so the foam sinks into the rim and swells above it.
                    m.Append(*Mesh::Sphere(0.11f, 10, 6), AtScaled({s * 0.3f, 0.27f, 0}, {1, 0.5f, 1}), white);
                }
                break;
            case 3:  // bomber: cap with ear flaps
                m.Append(*Mesh::Sphere(D::headRadius * 1.06f, 16, 8), AtScaled({0, -0.03f, 0}, {1, 0.7f, 1}),
                         Hex(0x6D4C41));
                for (float s : {-1.0f, 1.0f})
                    m.Append(*Mesh::RoundedBox({0.08f, 0.26f, 0.22f}, 0.04f), AtScaled({s * 0.36f, -0.2f, 0}),
                             Hex(0x5D4037));
                m.Append(*Mesh::Box({0.5f, 0.08f, 0.06f}), AtScaled({0, 0.02f, 0.34f}), Hex(0xEFE3C8));
                break;
            case 4:  // bunny ears
                m.Append(*Mesh::Cylinder(0.37f, 0.06f), AtScaled({0, 0, 0}), white);
                for (float s : {-1.0f, 1.0f}) {
                    // The angle is -s * 12 degrees about z, so each ear leans away from the
                    // middle: the one at +x toward +x, the other toward -x.
                    m.Append(*Mesh::Capsule(0.07f, 0.5f), AtScaled({s * 0.13f, 0.26f, 0}, vec3(1), {0, 0, -s * 12}),
                             white);
                    // The pink inner ear is thinner but set 0.05 forward. It reaches z = 0.05 +
                    // 0.04 = 0.09 against 0.07 for the white ear, so a strip of it shows at the
                    // front only.
                    m.Append(*Mesh::Capsule(0.04f, 0.36f),
                             AtScaled({s * 0.14f, 0.26f, 0.05f}, vec3(1), {0, 0, -s * 12}), Hex(0xFFB6C8));
                }
                break;
            case 5:  // cowboy
                m.Append(*Mesh::Cylinder(0.6f, 0.04f, 20), AtScaled({0, 0, 0}), Hex(0xA0522D));
                m.Append(*Mesh::Cylinder(0.3f, 0.28f, 16), AtScaled({0, 0.14f, 0}), Hex(0xA0522D));
                // The band's radius is 0.005 more than the crown's. Equal radii would put both
                // surfaces in the same place and make them flicker. The bands and stripes of the
                // top hats below use the same margin.
                m.Append(*Mesh::Cylinder(0.305f, 0.06f, 16), AtScaled({0, 0.05f, 0}), Hex(0x3E2723));
                break;
            case 6:  // dino spikes
                m.Append(*Mesh::Sphere(D::headRadius * 1.05f, 16, 8), AtScaled({0, -0.02f, 0}, {1, 0.66f, 1}),
                         Hex(0x43A047));
                // Four spikes run from front to back, each 0.15 further back and 0.04 lower than
                // the last: from y 0.2, z 0.12 to y 0.08, z -0.33, following the curve of the cap.
                for (int i = 0; i < 4; ++i)
                    m.Append(*Mesh::Cone(0.07f, 0.18f, 8), AtScaled({0, 0.2f - i * 0.04f, 0.12f - i * 0.15f}),
                             Hex(0xFFEB3B));
                break;
            case 7:  // irish top hat
                m.Append(*Mesh::Cylinder(0.46f, 0.04f, 20), AtScaled({0, 0, 0}), Hex(0x1B7F3A));
                m.Append(*Mesh::Cylinder(0.27f, 0.42f, 16), AtScaled({0, 0.21f, 0}), Hex(0x1B7F3A));
                m.Append(*Mesh::Cylinder(0.275f, 0.06f, 16), AtScaled({0, 0.06f, 0}), Hex(0x111111));
                m.Append(*Mesh::Box({0.1f, 0.07f, 0.02f}), AtScaled({0, 0.06f, 0.28f}), Hex(0xFFD54F));
                break;
            case 8:  // kid's propeller cap
                m.Append(*Cap(Hex(0xE53935), Hex(0x1E88E5)), AtScaled({0, 0, 0}));
                m.Append(*Mesh::Cylinder(0.02f, 0.1f), AtScaled({0, 0.27f, 0}), Hex(0x333333));
                m.Append(*Mesh::Box({0.5f, 0.015f, 0.08f}), AtScaled({0, 0.32f, 0}), Hex(0xFFEB3B));
                break;
            case 9:  // mariachi
                m.Append(*Mesh::Cylinder(0.6f, 0.05f, 24), AtScaled({0, 0, 0}), Hex(0x212121));
                m.Append(*Mesh::Cone(0.32f, 0.4f, 16), AtScaled({0, 0.2f, 0}), Hex(0x212121));
                m.Append(*Mesh::Torus(0.56f, 0.03f, 24, 6), AtScaled({0, 0.03f, 0}), Hex(0xFFC107));
                break;
            case 10:  // santa
                // The cone leans back by 18 degrees. The bobble's position two lines below is a
                // fixed number chosen for this lean, so change the two together.
                m.Append(*Mesh::Cone(0.34f, 0.5f, 16), AtScaled({0, 0.25f, -0.04f}, vec3(1), {-18, 0, 0}),
                         Hex(0xD32F2F));
                m.Append(*Mesh::Torus(0.33f, 0.06f, 20, 8), AtScaled({0, 0.02f, 0}), white);
                m.Append(*Mesh::Sphere(0.08f, 10, 6), AtScaled({0, 0.45f, -0.18f}), white);
                break;
            case 11:  // striped top hat with a star
                m.Append(*Mesh::Cylinder(0.46f, 0.04f, 20), AtScaled({0, 0, 0}), Hex(0x1A237E));
                m.Append(*Mesh::Cylinder(0.27f, 0.42f, 16), AtScaled({0, 0.21f, 0}), white);
                // Stripe centres lie at y 0.1, 0.22 and 0.34, within the crown's span of 0 to
                // 0.42. A fourth at 0.46 would float above it.
                for (int i = 0; i < 3; ++i)
                    m.Append(*Mesh::Cylinder(0.275f, 0.05f, 16), AtScaled({0, 0.1f + i * 0.12f, 0}), Hex(0xD32F2F));
                // Flattened to 30% in depth, the star is a thin badge at z = 0.28, just in front
                // of the crown's radius of 0.27.
                m.Append(*Mesh::Icosphere(0.07f, 0), AtScaled({0, 0.2f, 0.28f}, {1, 1, 0.3f}), Hex(0x1A237E));
                break;
            case 12:  // wizard
                m.Append(*Mesh::Cylinder(0.55f, 0.03f, 20), AtScaled({0, 0, 0}), Hex(0x3949AB));
                m.Append(*Mesh::Cone(0.3f, 0.7f, 16), AtScaled({0, 0.35f, 0}, vec3(1), {-8, 0, 0}), Hex(0x3949AB));
                m.Append(*Mesh::Icosphere(0.06f, 0), AtScaled({0.1f, 0.3f, 0.22f}), Hex(0xFFEB3B));
                m.Append(*Mesh::Icosphere(0.05f, 0), AtScaled({-0.1f, 0.5f, 0.12f}), Hex(0xFFEB3B));
                break;
            default: break;
        }
        return m;
    });
}

// ---- glasses, on the head bone at the eyes ---------------------------------------

MeshHandle GlassesMesh(int index) {
    // The index must lie in 0..7, as it reads both colour tables directly. Entry 0 only fills the
    // place of "no glasses". A new pair needs an entry in lens and in frame, and a higher
    // PlayerCostumeCounts::glasses.
    return Mesh::Cached("player.glasses." + std::to_string(index), [index] {
        static const unsigned lens[] = {0, 0xE53935, 0xFFD54F, 0x212121, 0x90CAF9, 0xFFFFFF, 0x76FF03, 0xB39DDB};
        static const unsigned frame[] = {0, 0x1E88E5, 0xF9A825, 0x111111, 0x5D4037, 0xBDBDBD, 0x212121, 0x4A148C};
        Mesh m;
        const vec4 l = Hex(lens[index]), f = Hex(frame[index]);
        for (float s : {-1.0f, 1.0f}) {
            // Cylinders stand along y, so 90 degrees about x turns their flat faces toward the
            // front.
            m.Append(*Mesh::Cylinder(0.1f, 0.03f, 16), AtScaled({s * 0.13f, 0, 0}, vec3(1), {90, 0, 0}), f);
            // The lens is narrower than the frame but reaches further forward: its front is at z =
            // 0.005 + 0.0175 = 0.0225, the frame's at 0.015. The lens therefore shows in front
            // while the frame remains visible as a rim 0.015 wide.
            m.Append(*Mesh::Cylinder(0.085f, 0.035f, 16), AtScaled({s * 0.13f, 0, 0.005f}, vec3(1), {90, 0, 0}), l);
            // The side arm is 0.3 long and centred at z = -0.15, so it runs from the lens at z = 0
            // back along the head.
            m.Append(*Mesh::Box({0.03f, 0.03f, 0.3f}), AtScaled({s * 0.24f, 0.02f, -0.15f}), f);
        }
        m.Append(*Mesh::Box({0.08f, 0.025f, 0.03f}), AtScaled({0, 0.03f, 0}), f);
        if (index == 4)
            m.Append(*Mesh::Sphere(0.07f, 10, 6), AtScaled({0, -0.09f, 0.05f}), Hex(0xF48FB1));  // funny nose
        if (index == 5)  // paper toilet: a roll on top
            m.Append(*Mesh::Cylinder(0.07f, 0.12f, 12), AtScaled({0, 0.14f, 0}, vec3(1), {0, 0, 90}), Hex(0xFAFAFA));
        return m;
    });
}

// ---- the rest of the costume ------------------------------------------------------

MeshHandle VestMesh() {
    return Mesh::Cached("player.vest", [] {
        Mesh m;
        const vec4 yellow = Hex(0xFFD600), band = Hex(0xE0E0E0);
        // Width and depth factors above 1 keep the vest outside the shirt, so the torso doesn't
        // show through; the height factor of 0.8 leaves part of the torso uncovered.
        m.Append(*Mesh::RoundedBox({D::torsoWidth * 1.06f, D::torsoHeight * 0.8f, D::torsoDepth * 1.08f}, 0.1f, 2),
                 AtScaled({0, D::torsoHeight * 0.45f, 0}), yellow);
        // The reflective bands are wider and deeper again than the vest (1.08 and 1.1 against 1.06
        // and 1.08), so they stand out from it on all sides.
        for (float y : {0.14f, 0.26f})
            m.Append(*Mesh::Box({D::torsoWidth * 1.08f, 0.04f, D::torsoDepth * 1.1f}), AtScaled({0, y, 0}), band);
        return m;
    });
}

// These heights start at the head bone's origin because the Head variants are attached at offset
// zero. Hats and glasses differ: their attachment point already lifts them, so their meshes are
// drawn around their own origin.
MeshHandle HeadExtraMesh(int index) {
    return Mesh::Cached("player.head." + std::to_string(index), [index] {
        Mesh m;
        if (index == 1)
            m.Append(*Mesh::Torus(D::headRadius * 0.98f, 0.035f, 24, 6),
                     AtScaled({0, D::neckToHeadCentre + 0.12f, 0}, vec3(1), {-10, 0, 0}), Hex(0xE53935));
        if (index == 2) m.Append(*Mesh::Sphere(0.13f, 12, 8), AtScaled({0, kHeadTop - 0.02f, -0.12f}), Hex(0x4E342E));
        return m;
    });
}

MeshHandle BagVariantMesh(int index) {
    return Mesh::Cached("player.bag." + std::to_string(index), [index] {
        Mesh m;
        // Slightly larger than the skeleton's own bag in each direction, so a variant encloses it.
        const float w = D::bagWidth * 1.08f, h = D::bagTall * 1.06f, d = D::bagDepth * 1.1f;
        if (index == 1) {
            // The bag extends backward, toward -z. The box spans z from 0.01 to -d + 0.01; the
            // pocket below is centred at -d and 0.06 thick, so it stands 0.04 out of the back
            // face.
            m.Append(*Mesh::RoundedBox({w, h, d}, 0.1f, 2), AtScaled({0, 0, -d * 0.5f + 0.01f}), Hex(0x43A047));
            m.Append(*Mesh::RoundedBox({w * 0.6f, h * 0.35f, 0.06f}, 0.03f, 1), AtScaled({0, -0.06f, -d}),
                     Hex(0x2E7D32));
        }
        if (index == 2) {  // a turtle shell
            // A sphere of radius 0.5 is one unit across, so the scale factors are the shell's full
            // width, height and depth. Its back ends at -0.5d - 0.8d = -1.3d, and the plates at
            // -1.27d lie just at that surface.
            m.Append(*Mesh::Sphere(0.5f, 14, 8), AtScaled({0, 0, -d * 0.5f}, {w * 1.3f, h * 1.25f, d * 1.6f}),
                     Hex(0x558B2F));
            for (int i = 0; i < 5; ++i) {
                // Five plates at 72-degree steps on an oval 0.13 wide and 0.16 high. With sine for
                // x and cosine for y, plate 0 sits straight above the centre, at (0, 0.16).
                float a = glm::radians(72.0f * i);
                m.Append(*Mesh::Icosphere(0.06f, 0),
                         AtScaled({std::sin(a) * 0.13f, std::cos(a) * 0.16f, -d * 1.27f}, {1, 1, 0.4f}), Hex(0xC5E1A5));
            }
        }
        return m;
    });
}

MeshHandle VehicleMesh(int index) {
    return Mesh::Cached("player.vehicle." + std::to_string(index), [index] {
        Mesh m;
        const vec4 wheel = Hex(0x263238), metal = Hex(0xB0BEC5);
        // Puts four wheels at the corners (±x, ±z) with their axles turned along x. The centre
        // height equals the radius, so a wheel of any size touches the ground at y = 0.
        auto wheels = [&](float x, float z, float r) {
            for (float sx : {-x, x})
                for (float sz : {-z, z})
                    m.Append(*Mesh::Cylinder(r, 0.05f, 12), AtScaled({sx, r, sz}, vec3(1), {0, 0, 90}), wheel);
        };
        switch (index) {
            case 1:  // skateboard
                m.Append(*Mesh::RoundedBox({0.32f, 0.04f, 0.95f}, 0.02f, 1), AtScaled({0, 0.1f, 0}), Hex(0xFF7043));
                // The deck's top is at 0.1 + 0.02 = 0.12 and the grip spans 0.1205 to 0.1255. The
                // half millimetre between them keeps the two surfaces from flickering.
                m.Append(*Mesh::Box({0.3f, 0.005f, 0.7f}), AtScaled({0, 0.123f, 0}), Hex(0x212121));
                wheels(0.12f, 0.32f, 0.05f);
                break;
            case 2:  // scooter
                m.Append(*Mesh::RoundedBox({0.2f, 0.05f, 0.8f}, 0.02f, 1), AtScaled({0, 0.1f, 0}), Hex(0x29B6F6));
                m.Append(*Mesh::Cylinder(0.025f, 0.95f, 8), AtScaled({0, 0.55f, 0.38f}, vec3(1), {-10, 0, 0}), metal);
                m.Append(*Mesh::Cylinder(0.025f, 0.5f, 8), AtScaled({0, 1.0f, 0.46f}, vec3(1), {0, 0, 90}), metal);
                m.Append(*Mesh::Cylinder(0.07f, 0.05f, 12), AtScaled({0, 0.07f, 0.42f}, vec3(1), {0, 0, 90}), wheel);
                m.Append(*Mesh::Cylinder(0.07f, 0.05f, 12), AtScaled({0, 0.07f, -0.38f}, vec3(1), {0, 0, 90}), wheel);
                break;
            case 3:  // a little cart
                m.Append(*Mesh::RoundedBox({0.8f, 0.3f, 1.1f}, 0.08f, 2), AtScaled({0, 0.3f, 0}), Hex(0xFDD835));
                m.Append(*Mesh::Box({0.7f, 0.04f, 0.3f}), AtScaled({0, 0.47f, 0.4f}), Hex(0x424242));
                wheels(0.42f, 0.38f, 0.14f);
                break;
            case 4:  // hoverboard
                // No wheels here: the board's underside is at 0.22 and the glowing strip hangs
                // from there down to 0.20, leaving a gap above the ground that reads as hovering.
                m.Append(*Mesh::RoundedBox({0.45f, 0.06f, 1.0f}, 0.03f, 1), AtScaled({0, 0.25f, 0}), Hex(0xAB47BC));
                m.Append(*Mesh::Box({0.3f, 0.02f, 0.8f}), AtScaled({0, 0.21f, 0}), Hex(0x00E5FF));
                break;
            default: break;
        }
        return m;
    });
}

// ---- the vacuum, one model per level -----------------------------------------------

// Grows a little and gets shinier with the level; the top levels gain rings,
// fins and a glow, so an upgrade reads at a glance.
MeshHandle VacuumMesh(int level) {
    return Mesh::Cached("player.vacuum." + std::to_string(level), [level] {
        static const unsigned body[] = {0x9E9E9E, 0x78909C, 0x42A5F5, 0x26C6DA, 0x66BB6A, 0x9CCC65,
                                        0xFFCA28, 0xFFA726, 0xEF5350, 0xAB47BC, 0xFFD700};
        // Grows in a straight line: 0.85 at level 0, 1.05 at level 5 and 1.25 at level 10.
        const float s = 0.85f + 0.04f * static_cast<float>(level);
        // The clamp keeps the colour lookup inside its eleven entries. The size and the extras
        // below use the level as given, so a level above 10 would keep the last colour but go on
        // growing.
        const vec4 bodyC = Hex(body[std::clamp(level, 0, 10)]), dark = Hex(0x37474F), hose = Hex(0x546E7A);
        Mesh m;
        // Canister held at the hip, a hose down to the wide floor head in front.
        const vec3 tank(0.22f, 0.0f, 0.05f), head(0.06f, -0.7f, 0.6f);
        m.Append(*Mesh::Capsule(0.16f * s, 0.5f * s, 14), AtScaled(tank, vec3(1), {90, 0, 0}), bodyC);
        m.Append(*Mesh::Cylinder(0.17f * s, 0.05f, 14), AtScaled(tank + vec3(0, 0, 0.2f * s), vec3(1), {90, 0, 0}),
                 dark);
        // The hose mesh is exactly 1.0 long because Between stretches it by the distance. Its
        // upper end moves with s, like the collar it leaves from.
        m.Append(*Mesh::Cylinder(0.045f, 1.0f, 10), Between(tank + vec3(0, -0.05f, 0.2f * s), head + vec3(0, 0.06f, 0)),
                 hose);
        // The floor head widens with the level but its centre stays put, so at each level it ends
        // up near the VacuumPoint object, whose position in BuildPlayer is fixed too.
        m.Append(*Mesh::RoundedBox({0.36f * s, 0.09f, 0.18f}, 0.03f, 1), AtScaled(head), dark);
        m.Append(*Mesh::Box({0.3f * s, 0.02f, 0.04f}), AtScaled(head + vec3(0, -0.04f, 0.08f)), bodyC);
        // The extras add up: level 4 has the ring, level 7 the ring and fins, level 10 all three.
        if (level >= 4)
            m.Append(*Mesh::Torus(0.17f * s, 0.025f, 16, 6), AtScaled({0.22f, 0, -0.08f}, vec3(1), {90, 0, 0}), dark);
        if (level >= 7)
            for (float side : {-1.0f, 1.0f})
                m.Append(*Mesh::Box({0.02f, 0.16f * s, 0.22f * s}), AtScaled({0.22f + side * 0.17f * s, 0.06f, -0.05f}),
                         bodyC);
        if (level >= 10) m.Append(*Mesh::Icosphere(0.07f, 1), AtScaled({0.22f, 0.18f * s, 0}), Hex(0xFFF59D));
        return m;
    });
}

// Makes a one-shot effect that stays silent until other code plays it, since it neither starts by
// itself nor loops. Callers keep the returned reference in PlayerController to trigger it.
engine::ParticleSystem& Burst(GameObject& parent, const std::string& name, vec3 at, vec4 a, vec4 b, int count) {
    GameObject& o = Child(parent, name, at);
    auto& fx = o.AddComponent<engine::ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 1.0f;
    fx.startLifetime = {0.5f, 0.9f};
    fx.startSpeed = {2.0f, 4.0f};
    fx.startSize = {0.12f, 0.22f};
    fx.startColor = {a, b};
    fx.gravityModifier = 0.6f;
    // With a rate of zero, the burst at time 0 is the only source: count particles appear at once
    // instead of trickling out over the duration.
    fx.emission.rateOverTime = 0.0f;
    fx.emission.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    fx.shape.type = engine::ParticleShapeType::Cone;
    fx.shape.radius = 0.3f;
    fx.shape.angle = 35.0f;
    fx.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));  // cone axis up
    fx.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    return fx;
}

// A slot value is used directly as a position in the returned list, so entry i must stand for
// value i and empty variants keep their place. All pieces are created up front, hidden; changing
// costume later only needs switching objects.
template <typename F>
std::vector<engine::Ref<GameObject>> Variants(GameObject& parent, const char* slot, int count, vec3 at, F&& mesh) {
    std::vector<engine::Ref<GameObject>> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(&Piece(parent, std::string(slot) + std::to_string(i), at, mesh(i)));
    return list;
}

void BuildPlayer(GameObject& root) {
    root.tag = "Player";
    auto& body = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the physics neither pushes the character nor makes it
    // fall; its position comes from code.
    body.isKinematic = true;
    body.useGravity = false;
    // A trigger: the character meets every zone but never shoves coins or
    // trash. It reaches forward over the vacuum's floor head, so a piece that
    // trails the nozzle while the character runs still touches the body.
    auto& volume = root.AddComponent<engine::BoxCollider>(vec3(0.9f, D::height, 1.5f), true);
    // Half the height lifts the box so it stands on the feet at y = 0. In depth it covers z from
    // -0.5 to 1.0, while the floor head ends at 0.3 + 0.6 + 0.09 = 0.99, just inside.
    volume.SetCenter({0.0f, D::height * 0.5f, 0.25f});

    // Must come before the lines below: they ask the rig for bones, and the Animator taken from
    // the root is not added anywhere in this function.
    CharacterRig& rig = BuildCharacterSkeleton(root);
    CharacterLook look;
    look.shirt = {0.18f, 0.55f, 0.95f};
    look.trousers = {0.2f, 0.24f, 0.42f};
    look.hair = {0.3f, 0.18f, 0.1f};
    look.bag = {0.96f, 0.45f, 0.62f};  // the pink trash bag everyone starts with
    look.Dress(rig);

    auto& pc = root.AddComponent<game::PlayerController>();
    pc.animator = root.GetComponent<engine::Animator>();
    GameObject* head = rig.bone(CharacterRig::Head);
    GameObject* torso = rig.bone(CharacterRig::Body);
    GameObject* bag = rig.bone(CharacterRig::Bag);
    // The cargo sets the bag's own scale from 1 (empty) upward; a smaller
    // holder keeps a full bag from hiding the whole character.
    GameObject& holder = Child(*torso, "Backpack", bag->transform().localPosition());
    // Equals what BagHolder computes for an empty bag, 0.7 * 1 / 1, so the size doesn't jump when
    // its first LateUpdate runs.
    holder.transform().SetLocalScale(vec3(kEmptyBagScale));
    holder.AddComponent<BagHolder>().bag = bag;
    bag->transform().SetParent(&holder.transform(), false);
    // The holder has taken over the bag's offset from the torso. Left on the bag as well, it would
    // count twice and push the bag away from the back.
    bag->transform().SetLocalPosition(vec3(0.0f));
    // Has to follow the move under the holder, so that the captured pose has the bag at zero and
    // not at its former offset from the torso.
    rig.CaptureRestPose();
    pc.bagObject = bag;
    pc.bagSpecialObject = bag;
    pc.hatList = Variants(*head, "Hat", PlayerCostumeCounts::hats, {0, kHeadTop - 0.1f, 0},
                          [](int i) { return i == 0 ? MeshHandle() : HatMesh(i); });
    pc.glassList = Variants(*head, "Glasses", PlayerCostumeCounts::glasses,
                            {0, D::neckToHeadCentre + 0.02f, D::headRadius * 0.92f},
                            [](int i) { return i == 0 ? MeshHandle() : GlassesMesh(i); });
    pc.headList = Variants(*head, "Head", PlayerCostumeCounts::heads, vec3(0),
                           [](int i) { return i == 0 ? MeshHandle() : HeadExtraMesh(i); });
    // Only value 1 has a mesh of its own; value 0 is the plain shirt, which is already part of the
    // dressed body.
    pc.clothList = Variants(*torso, "Cloth", PlayerCostumeCounts::cloth, vec3(0),
                            [](int i) { return i == 1 ? VestMesh() : MeshHandle(); });
    // These hang on the bag itself, not on the torso, so they swell with the cargo and shrink with
    // BagHolder just as the bag does.
    pc.bagList = Variants(*bag, "Bag", PlayerCostumeCounts::bags, vec3(0),
                          [](int i) { return i == 0 ? MeshHandle() : BagVariantMesh(i); });
    pc.vehiclesList = Variants(root, "Vehicle", PlayerCostumeCounts::vehicles, vec3(0),
                               [](int i) { return i == 0 ? MeshHandle() : VehicleMesh(i); });
    // Entry 0 of these six lists has no mesh, so the character starts in the plain look with one
    // active variant per slot. Each list needs at least one entry for this.
    for (auto& v : {pc.hatList[0], pc.glassList[0], pc.headList[0], pc.clothList[0], pc.bagList[0], pc.vehiclesList[0]})
        v->SetActive(true);
    pc.dummyTopObject = &Child(root, "DummyTop", {0, D::height + 0.7f, 0});
    pc.fxBagFull = &Burst(*bag, "FXBagFull", {0, 0.3f, -0.2f}, Hex(0xFF5252), Hex(0xFFD740), 30);
    AddBagFullMoment(root, holder);
    pc.fxUpgraded = &Burst(root, "FXUpgraded", {0, 0.1f, 0}, Hex(0x69F0AE), Hex(0xFFFF00), 40);

    // The vacuum: motor and sounds on its own object, the models per level,
    // the reach sphere in front of the feet and the nozzle trash flies into.
    GameObject& vacuum = Child(root, "Vacuum", {0.0f, 0.85f, 0.3f});
    AddVacuumSources(vacuum);
    vacuum.AddComponent<game::VacuumCtrl>();
    auto& scaler = vacuum.AddComponent<game::VacuumScaler>();
    // The position in vacuumSizes is the vacuum level. Piece leaves all the models hidden and
    // nothing in this function shows one; that choice goes to the scaler with the list.
    for (int level = 0; level < PlayerCostumeCounts::vacuumLevels; ++level)
        scaler.vacuumSizes.emplace_back(
            &Piece(vacuum, "VacuumLevel" + std::to_string(level), vec3(0), VacuumMesh(level)));

    GameObject& reach = Child(vacuum, "VacuumReach", {0.0f, -0.6f, 0.6f});
    reach.tag = "Vacuum";
    // A trigger, so it notices trash without pushing it. In the root's space the centre is at y
    // 0.25, z 0.9, so the reach runs from 0.6 behind the feet to 2.4 in front. VacuumRadius gets
    // this same sphere.
    auto& sphere = reach.AddComponent<engine::SphereCollider>(1.5f, true);
    reach.AddComponent<game::VacuumRadius>().sphereCollider = &sphere;

    GameObject& nozzle = Child(vacuum, "VacuumPoint", {0.06f, -0.66f, 0.64f});
    nozzle.tag = "VacuumPoint";

    GameObject& suction = Child(nozzle, "Suction", {0.0f, 0.0f, 0.0f});
    auto& stream = suction.AddComponent<engine::ParticleSystem>();
    stream.startLifetime = {0.35f, 0.6f};
    // Particles are born standing still. What gives the stream its direction is VacuumFX below,
    // which receives the nozzle as its Target.
    stream.startSpeed = 0.0f;
    stream.startSize = {0.05f, 0.1f};
    stream.startColor = {Hex(0xFFFFFF, 0.8f), Hex(0xB3E5FC, 0.6f)};
    stream.emission.rateOverTime = 60.0f;
    stream.shape.type = engine::ParticleShapeType::Sphere;
    stream.shape.radius = 0.9f;
    stream.shape.emitFromShell = true;
    // The centre lies as far ahead as the radius, 0.9, so the sphere begins at the nozzle and ends
    // 1.8 in front. Dust appears on its shell, around the area being cleaned.
    stream.shape.position = {0.0f, 0.0f, 0.9f};
    stream.sizeOverLifetime.keys = {{0.0f, 0.4f}, {0.3f, 1.0f}, {1.0f, 0.3f}};
    suction.AddComponent<game::VacuumFX>().Target = &nozzle;
    // This is the GameObject and not the ParticleSystem, so the controller can switch the
    // particles and VacuumFX together.
    pc.particle = &suction;
}

}  // namespace

// Nothing is built here: the template only carries the function, which needs the root object of
// the instance being made.
engine::Template PlayerTemplate() { return engine::Template{"Player", BuildPlayer}; }

MeshHandle AccesoryMesh(game::Accesories accesory) {
    // The catalogue turns an accessory into a slot and a value, and that value is the index the
    // mesh functions above expect.
    const game::CostumePiece piece = game::AccesoryCatalogue::PieceOf(accesory);
    switch (piece.slot) {
        case game::CostumeSlot::Hat: return piece.value > 0 ? HatMesh(piece.value) : MeshHandle();
        case game::CostumeSlot::Glass: return GlassesMesh(piece.value);
        // The value is ignored, since the vest is the only garment with a mesh.
        case game::CostumeSlot::Cloth: return VestMesh();
        case game::CostumeSlot::Vehicle: return VehicleMesh(piece.value);
        case game::CostumeSlot::Bag:
            // Value 0 is the default bag. BagVariantMesh has no shape for it because on the
            // character the skeleton supplies that bag, so a pick-up needs the sack built below,
            // under a cache key without an index.
            if (piece.value > 0) return BagVariantMesh(piece.value);
            return Mesh::Cached("player.bag.pink", [] {
                Mesh m;
                m.Append(*Mesh::Sphere(0.28f, 14, 9), AtScaled({0, 0.26f, 0}, {1.0f, 1.1f, 0.85f}), Hex(0xFF7BAC));
                m.Append(*Mesh::Cone(0.1f, 0.16f, 8), AtScaled({0, 0.6f, 0}), Hex(0xE05590));
                m.Append(*Mesh::Torus(0.06f, 0.025f, 10, 6), AtScaled({0, 0.56f, 0}), Hex(0xFFC83D));
                return m;
            });
    }
    // Reached by slots with no case above. The empty handle means there is no model to show.
    return MeshHandle();
}

engine::Template JoystickTemplate() {
    return engine::Template{"Joystick", [](GameObject& root) {
                                engine::World& w = root.world();
                                auto& top = root.AddComponent<engine::RectTransform>();
                                auto& canvas = root.AddComponent<engine::Canvas>();
                                canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
                                // Uses the joystick's own constant so that the canvas plane and
                                // the depth the joystick works with can't drift apart.
                                canvas.planeDistance = game::Joystick::kClickDepth;
                                canvas.sortingOrder = -100;  // under the HUD: its buttons take their own fingers

                                engine::RectTransform& area = engine::RectTransform::Create(w, "JoystickGroup", &top);
                                // Anchors from corner to corner with a zero size delta make the
                                // area fill the canvas at any screen size.
                                area.SetAnchors(vec2(0), vec2(1));
                                area.SetSizeDelta(vec2(0));
                                auto& group = area.gameObject().AddComponent<engine::CanvasGroup>();
                                group.blocksRaycasts = false;  // the street stays the street

                                const engine::SpriteId circle = IconSprite(Icon::Circle);
                                const engine::SpriteId ring = IconSprite(Icon::Ring);
                                // Images made here refuse raycasts, so the joystick's own pictures
                                // never catch the finger that is steering.
                                auto picture = [](engine::RectTransform& rt, engine::SpriteId sprite, vec4 color) {
                                    auto& img = rt.gameObject().AddComponent<engine::Image>();
                                    img.sprite = sprite;
                                    img.color = color;
                                    img.raycastTarget = false;
                                };
                                engine::RectTransform& base = engine::RectTransform::Create(w, "Base", &area);
                                // Equal minimum and maximum anchors pin the base to one point,
                                // halfway across and 22% up the screen, and give it a fixed size
                                // instead of stretching it.
                                base.SetAnchors({0.5f, 0.22f}, {0.5f, 0.22f});
                                base.SetSizeDelta(vec2(240.0f));
                                picture(base, circle, vec4(0.1f, 0.1f, 0.2f, 0.25f));
                                engine::RectTransform& rim = engine::RectTransform::Create(w, "Rim", &base);
                                rim.SetAnchors(vec2(0), vec2(1));
                                rim.SetSizeDelta(vec2(0));
                                picture(rim, ring, vec4(1.0f, 1.0f, 1.0f, 0.75f));
                                // The knob is a child of the base: moving the base to a finger
                                // carries the knob along, and the knob's own position remains an
                                // offset within the base.
                                engine::RectTransform& knob = engine::RectTransform::Create(w, "Pad", &base);
                                knob.SetSizeDelta(vec2(110.0f));
                                picture(knob, circle, vec4(1.0f, 1.0f, 1.0f, 0.95f));

                                auto& source = root.AddComponent<engine::AudioSource>();
                                source.volume = 0.6f;
                                auto& joystick = root.AddComponent<game::Joystick>();
                                joystick.joystick = &base;
                                joystick.pad = &knob;
                                // The group sits above base, rim and knob in the tree, so one
                                // alpha value fades all three.
                                joystick.canvasJoystick = &group;
                                joystick.SFXWalkSteps = Sounds::Footsteps();
                            }};
}

}  // namespace content
