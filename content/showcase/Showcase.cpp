/*
 * Builds a fixed street scene in one pass, from the ground up to the HUD. BuildShowcase makes the
 * sounds, light and camera, lays out ground, town and pickups, then creates the player and hands
 * it to BuildHud, which adds the walker to it and wires that to the joystick and the counters. The
 * player therefore has to exist before the HUD. Much of the layout is plain numbers kept in
 * agreement by hand: the river edges, the house positions and the starting view each appear in two
 * functions and have to change together.
 */
#include "content/showcase/Showcase.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Look.h"
#include "content/audio/Sounds.h"
#include "content/character/CharacterLook.h"
#include "content/character/CharacterSkeleton.h"
#include "content/icons/Icons.h"
#include "content/showcase/ShowcaseHud.h"
#include "content/showcase/ShowcaseJoystick.h"
#include "content/showcase/ShowcaseMeshes.h"
#include "content/showcase/ShowcasePickup.h"
#include "content/showcase/ShowcaseWalker.h"
#include "engine/anim/BlendShapes.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SceneLighting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshHandle;
using engine::World;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using M = ShowcaseMeshes;

// ---- the street -------------------------------------------------------------

void BuildGround(World& w) {
    // The river runs along z between these two x values, 4 units wide with its middle at 6.5.
    // BuildHud gives the walker its river and bridge limits as separate numbers, so a change here
    // has to be carried over there.
    const float riverMin = 4.5f, riverMax = 8.5f;
    const vec4 bank = Hex(0xE9CF96), dirt = Hex(0xC99A62);
    // Two banks of meadow with the river between them.
    Material ground = Ground();
    // Each meadow is centred half its width away from its river edge, so it ends exactly at the
    // water: the west one spans x from 4.5 - 70 = -65.5 to 4.5, the east one 8.5 to 48.5. Both
    // reach from z = -35 to 75.
    const float west = 70.0f, east = 40.0f, depth = 110.0f;
    Prop(w, "Meadow West", M::Meadow(west, depth), {riverMin - west * 0.5f, 0.0f, 20.0f}, 0, 1, ground);
    Prop(w, "Meadow East", M::Meadow(east, depth), {riverMax + east * 0.5f, 0.0f, 20.0f}, 0, 1, ground);
    MeshHandle banks = Mesh::Cached("showcase.banks", [&] {
        Mesh m;
        for (float x : {riverMin, riverMax}) {
            // Points away from the water: -1 on the west edge, +1 on the east. The exact
            // comparison holds because x is a copy of one of the two constants. With the west edge
            // at 4.5 the wall is centred at 4.25 and fills 4.0 to 4.5, its top level with the
            // meadow at y = 0.
            float side = x == riverMin ? -1.0f : 1.0f;
            glm::mat4 wall = glm::translate(glm::mat4(1.0f), vec3(x + side * 0.25f, -0.5f, 20.0f));
            m.Append(*Mesh::Box({0.5f, 1.0f, depth}), wall, dirt);
            // The sand strip is 0.02 thick and its top lies that much above the meadow, so the two
            // surfaces don't flicker against each other.
            glm::mat4 sand = glm::translate(glm::mat4(1.0f), vec3(x + side * 0.45f, 0.01f, 20.0f));
            m.Append(*Mesh::Box({0.9f, 0.02f, depth}), sand, bank);
        }
        // The river bed: its top is at -0.95 + 0.05 = -0.9, which leaves 0.62 of depth under the
        // water surface at -0.28.
        m.Append(*Mesh::Box({riverMax - riverMin, 0.1f, depth}),
                 glm::translate(glm::mat4(1.0f), vec3((riverMin + riverMax) * 0.5f, -0.95f, 20.0f)), Hex(0x5FB3C9));
        return m;
    });
    Prop(w, "Banks", banks, {0, 0, 0}, 0, 1, ground);

    Material water = Water(0.82f);
    Prop(w, "River", Mesh::Plane({riverMax - riverMin, depth}, 1), {(riverMin + riverMax) * 0.5f, -0.28f, 20.0f}, 0, 1,
         water);

    Material stone = Ground();
    MeshHandle paving = Mesh::Cached("showcase.paving", [] {
        Mesh m;
        // Four stacked discs make the rings of the plaza. Each smaller disc tops out 0.0075 above
        // the one around it (0.06, 0.0675, 0.075, 0.0825); with equal heights the colours would
        // fight for the same depth.
        m.Append(*Mesh::Cylinder(2.8f, 0.06f, 32), glm::translate(glm::mat4(1.0f), vec3(0, 0.03f, 0)), Hex(0xD9C7A7));
        m.Append(*Mesh::Cylinder(2.5f, 0.065f, 32), glm::translate(glm::mat4(1.0f), vec3(0, 0.035f, 0)), Hex(0xEBDDC2));
        m.Append(*Mesh::Cylinder(1.2f, 0.07f, 24), glm::translate(glm::mat4(1.0f), vec3(0, 0.04f, 0)), Hex(0xDCC9A8));
        m.Append(*Mesh::Cylinder(1.0f, 0.075f, 24), glm::translate(glm::mat4(1.0f), vec3(0, 0.045f, 0)), Hex(0xEBDDC2));
        // The main path runs from z = -12 to 18. Its top is at 0.05, just under the lowest disc,
        // so the plaza covers it where they cross.
        m.Append(*Mesh::Box({2.2f, 0.05f, 30.0f}), glm::translate(glm::mat4(1.0f), vec3(0, 0.025f, 3.0f)),
                 Hex(0xEDD3A2));
        // A side path from the main one to the bridge: x from 0.4 to 4.4, centred on the bridge's
        // z of 4.5.
        m.Append(*Mesh::Box({4.0f, 0.05f, 2.0f}), glm::translate(glm::mat4(1.0f), vec3(2.4f, 0.025f, 4.5f)),
                 Hex(0xEDD3A2));
        return m;
    });
    Prop(w, "Paving", paving, {0, 0, 0}, 0, 1, stone);
    Prop(w, "Bridge", M::Bridge(), {(riverMin + riverMax) * 0.5f, 0.0f, 4.5f});
}

// Houses and trees stand at fixed spots. The five houses and four of the trees are repeated by x
// and z as obstacle circles in BuildHud, so moving one of them here means moving its circle too.
void BuildTown(World& w) {
    Prop(w, "Cottage", M::House(M::HouseStyle::Cottage), {-4.6f, 0, 8.8f}, 8.0f);
    Prop(w, "Tall House", M::House(M::HouseStyle::Tall), {1.9f, 0, 12.0f}, -6.0f);
    Prop(w, "Shop", M::House(M::HouseStyle::Shop), {-4.0f, 0, 15.5f}, 4.0f);
    Prop(w, "Cottage East", M::House(M::HouseStyle::Cottage), {12.5f, 0, 10.0f}, -25.0f);
    Prop(w, "Tall East", M::House(M::HouseStyle::Tall), {14.0f, 0, 16.5f}, -15.0f);

    const vec3 roundTrees[] = {{-5.8f, 0, 3.2f},  {-7.0f, 0, -2.0f}, {-8.6f, 0, 10.5f}, {10.6f, 0, 3.4f},
                               {-2.2f, 0, 19.0f}, {6.0f, 0, 19.5f},  {-6.4f, 0, -7.5f}};
    // Turn and size come from the position instead of a random draw, so trees sharing one mesh
    // look different yet stay the same in each build. The tree at x = -5.8 turns by -214.6
    // degrees; sizes stay within 0.95 to 1.05.
    for (const vec3& p : roundTrees) Prop(w, "Tree", M::RoundTree(), p, p.x * 37.0f, 1.0f + 0.05f * std::sin(p.z));
    const vec3 pines[] = {{3.4f, 0, 8.2f}, {10.2f, 0, -2.8f}, {11.4f, 0, -8.0f}, {-9.0f, 0, 5.0f}, {3.6f, 0, -6.5f}};
    for (const vec3& p : pines) Prop(w, "Pine", M::PineTree(), p, p.z * 23.0f, 0.95f + 0.1f * std::cos(p.x));
    const vec3 bushes[] = {{-2.9f, 0, -3.6f}, {3.0f, 0, -2.6f}, {3.5f, 0, 2.6f}, {-3.6f, 0, 6.2f},
                           {0.2f, 0, 9.3f},   {-7.2f, 0, 7.2f}, {9.8f, 0, 7.0f}};
    for (const vec3& p : bushes) Prop(w, "Bush", M::Bush(), p, p.x * 53.0f);
    Prop(w, "Rock", M::Rock(), {-4.2f, 0, -1.2f}, 20.0f);
    Prop(w, "Rock", M::Rock(), {9.4f, 0, -0.6f}, 130.0f, 0.8f);
    Prop(w, "Lamp", M::Lamp(), {1.7f, 0, 6.6f});
    Prop(w, "Lamp", M::Lamp(), {-1.7f, 0, 11.0f});
    Prop(w, "Bench", M::Bench(), {-3.6f, 0, 1.2f}, 90.0f);
    Prop(w, "Bench", M::Bench(), {2.6f, 0, -4.6f}, -35.0f);
    // Sections are 2 long and turned to run along z. The first row covers z from -10 to 2 and the
    // second from 6 to 14; the gap between them leaves the side path to the bridge open.
    for (float z = -9.0f; z < 3.0f; z += 2.0f) Prop(w, "Fence", M::FenceSection(), {4.1f, 0, z}, 90.0f);
    for (float z = 7.0f; z < 15.0f; z += 2.0f) Prop(w, "Fence", M::FenceSection(), {4.1f, 0, z}, 90.0f);
    // A fixed seed of its own, so the flowers don't depend on the seed in the options.
    Scatter s{99};
    for (int i = 0; i < 26; ++i) {
        vec3 p(s.Range(-8.0f, 3.5f), 0.0f, s.Range(-8.0f, 14.0f));
        // Keeps flowers off the main path (half width 1.1) and the plaza (radius 2.8), with some
        // margin. A rejected spot is not drawn again, so 26 is the upper limit, not the count.
        if (std::abs(p.x) < 1.4f || glm::length(vec2(p.x, p.z)) < 3.6f) continue;
        Prop(w, "Flower", M::Flower(), p, s.Range(0, 360), s.Range(0.8f, 1.3f))
            .GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
    }
}

void BuildEffects(World& w) {
    // Sparkles rising from the ring of the next unlock.
    GameObject& sparkles = w.CreateGameObject("Unlock Sparkles");
    // The same x and z as the ring in BuildUnlockRing; the two have to move together.
    sparkles.transform().SetPosition({-2.6f, 0.1f, 5.2f});
    auto& ps = sparkles.AddComponent<engine::ParticleSystem>();
    ps.startLifetime = {1.2f, 2.0f};
    ps.startSpeed = {0.5f, 1.1f};
    ps.startSize = {0.08f, 0.16f};
    ps.startColor = {Hex(0xFFE066), Hex(0xFFFFFF)};
    ps.simulationSpace = engine::ParticleSimulationSpace::World;
    ps.emission.rateOverTime = 14.0f;
    ps.shape.type = engine::ParticleShapeType::Cone;
    ps.shape.radius = 1.0f;
    ps.shape.angle = 8.0f;
    // The turn of -90 degrees about x takes the local z axis to straight up, so the cone opens
    // toward the sky.
    ps.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));
    ps.colorOverLifetime.keys = {{0.0f, vec4(1, 1, 1, 0)}, {0.2f, vec4(1)}, {1.0f, vec4(1, 1, 1, 0)}};
    // Runs the system ahead by the longest lifetime, so the first frame already shows a full set
    // of sparkles: about 14 a second times 1.6 seconds, or 22. It has to follow the settings
    // above, since they shape what is simulated.
    ps.Simulate(2.0f);

    // Smoke from the cottage chimney.
    GameObject& smoke = w.CreateGameObject("Chimney Smoke");
    // Just above the chimney, whose top in M::House is at 2.4 + 1.0 + 0.5 = 3.9. The point is in
    // world space and doesn't follow the cottage if that is moved.
    smoke.transform().SetPosition({-3.6f, 4.0f, 9.3f});
    auto& sm = smoke.AddComponent<engine::ParticleSystem>();
    sm.startLifetime = {2.0f, 3.0f};
    sm.startSpeed = {0.5f, 0.8f};
    sm.startSize = {0.25f, 0.4f};
    sm.startColor = {vec4(1, 1, 1, 0.85f), vec4(0.92f, 0.94f, 1.0f, 0.85f)};
    sm.simulationSpace = engine::ParticleSimulationSpace::World;
    sm.emission.rateOverTime = 5.0f;
    sm.shape.type = engine::ParticleShapeType::Cone;
    sm.shape.radius = 0.15f;
    sm.shape.angle = 12.0f;
    sm.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));
    sm.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 2.2f}};
    sm.colorOverLifetime.keys = {{0.0f, vec4(1, 1, 1, 0)}, {0.15f, vec4(1)}, {1.0f, vec4(1, 1, 1, 0)}};
    // Three seconds is again the longest lifetime, so the column of smoke stands at full height
    // from the start.
    sm.Simulate(3.0f);
}

void BuildUnlockRing(World& w) {
    const vec3 at(-2.6f, 0.075f, 5.2f);
    Material track = Flat(0xFFFFFF, 0.55f);
    Prop(w, "Unlock Track", Mesh::RingSegment(0.95f, 1.25f, 0.0f, 360.0f, 48), at, 0, 1, track);
    Material fill = Flat(0xFFC83D);
    // A sweep of 250 out of 360 degrees shows about 69 percent. It lies 0.005 above the track,
    // because two flat rings at one height would flicker.
    Prop(w, "Unlock Fill", Mesh::RingSegment(0.95f, 1.25f, 0.0f, 250.0f, 48), at + vec3(0, 0.005f, 0), 0, 1, fill);
    Material pad;
    pad.baseColor = vec4(1.0f, 0.95f, 0.75f, 0.45f);
    pad.transparent = true;
    pad.castShadows = false;
    // The pad's radius equals the inner radius of the ring, so the see-through disc fills the hole
    // without covering the track.
    Prop(w, "Unlock Pad", Mesh::Cylinder(0.95f, 0.02f, 40), at, 0, 1, pad);
}

// One generator serves both the litter and the extra props. The litter draws first, so raising
// extraProps leaves the collectable pieces where they were.
void BuildPickups(World& w, int extraProps, uint32_t seed) {
    Scatter s{seed};
    const int kinds = static_cast<int>(M::Litter::Count);
    // Litter in a loose ring around the start, so the first steps find some.
    for (int i = 0; i < 16; ++i) {
        // Sixteen slots of 22.5 degrees make the full circle. The shift of up to 8 degrees is less
        // than half a slot, so neighbours stay at least 6.5 degrees apart.
        float a = glm::radians(22.5f * i + s.Range(-8.0f, 8.0f));
        float r = s.Range(1.8f, 4.2f);
        vec3 p(std::sin(a) * r, 0.0f, std::cos(a) * r + 1.0f);
        // The ring can reach x = 4.2, past the walker's river limit of 4.1. Such a piece is pulled
        // back to between 2.9 and 3.9, where the character can get at it.
        if (p.x > 3.9f) p.x = 3.9f - s.Range(0.0f, 1.0f);
        GameObject& o = Prop(w, "Litter", M::LitterMesh(static_cast<M::Litter>(i % kinds)), p, s.Range(0, 360),
                             s.Range(1.3f, 1.5f));
        // This component is what sets collectable litter apart from the extra props below, which
        // use the same meshes without it.
        o.AddComponent<ShowcasePickup>(ShowcasePickup::Kind::Litter);
    }
    Material gold = Material::Color(1, 1, 1);
    gold.emission = Hex(0x5A3A00);
    for (int i = 0; i < 7; ++i) {
        // A gently winding trail: z goes from 2.2 to 7.6 while x sways between -1.5 and -0.5. At a
        // height of 0.55 a coin of radius 0.3 hovers 0.25 above the ground.
        vec3 p(-1.0f + 0.5f * std::sin(i * 0.7f), 0.55f, 2.2f + i * 0.9f);
        GameObject& o = Prop(w, "Coin", M::Coin(), p, 0, 1, gold);
        o.AddComponent<ShowcasePickup>(ShowcasePickup::Kind::Coin);
    }
    // The benchmark's crowd of props: scenery in front of the camera.
    for (int i = 0; i < extraProps; ++i) {
        vec3 p(s.Range(-5.0f, 4.2f), 0.0f, s.Range(-4.0f, 13.0f));
        Prop(w, "Prop", M::LitterMesh(static_cast<M::Litter>(i % kinds)), p, s.Range(0, 360), s.Range(0.9f, 1.25f));
    }
}

GameObject& BuildPlayer(World& w, engine::Camera& camera) {
    GameObject& player = w.CreateGameObject("Player");
    player.tag = "Player";
    // Turned three quarters toward the camera, so the face shows at the start.
    player.transform().SetEulerAngles({0.0f, 205.0f, 0.0f});
    // The skeleton comes first, as the look is dressed onto its rig. BuildHud later finds the rig
    // and the animator through the player object.
    CharacterRig& rig = BuildCharacterSkeleton(player);
    CharacterLook{}.Dress(rig);

    GameObject& follow = w.CreateGameObject("Follow Camera");
    auto& vcam = follow.AddComponent<engine::VirtualCamera>();
    vcam.follow = &player;
    // The same offset and aim point that BuildShowcase gives the main camera. With the player
    // starting at the origin both views agree, so the picture doesn't jump when the follow camera
    // takes over.
    vcam.followOffset = {0.0f, 12.5f, -10.0f};
    vcam.lookAt = &player;
    vcam.aimOffset = {0.0f, 0.9f, 0.0f};
    vcam.fieldOfView = camera.fieldOfView;
    return player;
}

// ---- the HUD ------------------------------------------------------------------

void BuildHud(World& w, engine::Camera& camera, GameObject& player) {
    using engine::SpriteId;
    const SpriteId panel = IconSprite(Icon::Panel);
    const SpriteId circle = IconSprite(Icon::Circle);
    const SpriteId ring = IconSprite(Icon::Ring);
    const vec4 ink = Hex(0x2B2540), pill = Hex(0x2B2540, 0.55f), white(1.0f);

    GameObject& root = w.CreateGameObject("HUD");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 1.0f;
    engine::RectTransform* top = root.GetComponent<engine::RectTransform>();
    // The HUD component is filled in as the widgets are made. The counter texts written below are
    // only placeholders: its Start rewrites them from its own numbers.
    auto& hud = root.AddComponent<ShowcaseHud>();
    hud.audio = &root.AddComponent<engine::AudioSource>();

    // Joystick: under everything else, and never in the finger's way.
    engine::RectTransform& stick = Ui(w, "Joystick", top, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
    Stretch(stick);
    auto& stickGroup = stick.gameObject().AddComponent<engine::CanvasGroup>();
    stickGroup.blocksRaycasts = false;
    engine::RectTransform& base = Ui(w, "Base", &stick, vec2(0.5f), vec2(0.5f), vec2(0), vec2(300));
    Picture(base, circle, vec4(1, 1, 1, 0.28f)).raycastTarget = false;
    engine::RectTransform& baseRing = Ui(w, "Rim", &base, vec2(0.5f), vec2(0.5f), vec2(0), vec2(300));
    Picture(baseRing, ring, vec4(1, 1, 1, 0.7f)).raycastTarget = false;
    engine::RectTransform& knob = Ui(w, "Knob", &stick, vec2(0.5f), vec2(0.5f), vec2(0), vec2(130));
    Picture(knob, circle, vec4(1, 1, 1, 0.95f)).raycastTarget = false;
    GameObject& joyObj = w.CreateGameObject("Showcase Joystick");
    auto& joystick = joyObj.AddComponent<ShowcaseJoystick>();
    joystick.baseRect = &base;
    joystick.knobRect = &knob;
    joystick.group = &stickGroup;

    // Coins, top centre.
    engine::RectTransform& coins = Ui(w, "Coin Counter", top, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -56}, {360, 116});
    Picture(coins, panel, pill, engine::Image::Type::Sliced);
    engine::RectTransform& coinIcon = Ui(w, "Coin Icon", &coins, {0.0f, 0.5f}, {0.5f, 0.5f}, {58, 2}, {124, 124});
    Picture(coinIcon, IconSprite(Icon::Coin));
    engine::RectTransform& coinValue = Ui(w, "Coin Value", &coins, {0.5f, 0.5f}, {0.5f, 0.5f}, {46, 0}, {240, 100});
    // A shadowed label is two texts, and the HUD needs both: updating only the front one would
    // leave the old number showing behind it.
    Caption coinCaption = ShadowedLabel(w, coinValue, "1,250", 66, white);
    hud.coinText = coinCaption.text;
    hud.coinShadow = coinCaption.shadow;
    hud.coinPill = &coins;

    // Backpack, top left.
    engine::RectTransform& bag = Ui(w, "Backpack", top, {0.0f, 1.0f}, {0.0f, 1.0f}, {36, -60}, {300, 108});
    Picture(bag, panel, pill, engine::Image::Type::Sliced);
    engine::RectTransform& bagIcon = Ui(w, "Bag Icon", &bag, {0.0f, 0.5f}, {0.5f, 0.5f}, {54, 4}, {104, 104});
    Picture(bagIcon, IconSprite(Icon::TrashBag));
    engine::RectTransform& bagValue = Ui(w, "Bag Value", &bag, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 10}, {200, 80});
    Caption bagCaption = ShadowedLabel(w, bagValue, "37/80", 54, white);
    hud.bagText = bagCaption.text;
    hud.bagShadow = bagCaption.shadow;
    engine::RectTransform& barBack = Ui(w, "Bag Bar", &bag, {0.5f, 0.0f}, {0.5f, 0.0f}, {40, 18}, {180, 18});
    Picture(barBack, panel, Hex(0x000000, 0.35f), engine::Image::Type::Sliced);
    engine::RectTransform& bar = Ui(w, "Bag Fill", &barBack, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
    Stretch(bar);
    // No fill amount is given here; the HUD's refresh sets it, to 37 / 80 = 0.4625 at the start.
    auto& fill = Picture(bar, SpriteId::None, Hex(0x7CF08E), engine::Image::Type::Filled);
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    hud.bagFill = &fill;

    // The round button, top right, and the panel it slides in.
    engine::RectTransform& button = Ui(w, "Upgrades Button", top, {1.0f, 1.0f}, {1.0f, 1.0f}, {-36, -50}, {128, 128});
    Picture(button, circle, Hex(0xFFFFFF));
    engine::RectTransform& buttonRing = Ui(w, "Button Ring", &button, vec2(0.5f), vec2(0.5f), vec2(0), vec2(128));
    // The ring and the icon let touches through, so a tap lands on the button's own circle beneath
    // them.
    Picture(buttonRing, ring, Hex(0x2B2540, 0.9f)).raycastTarget = false;
    engine::RectTransform& buttonIcon = Ui(w, "Button Icon", &button, vec2(0.5f), vec2(0.5f), vec2(0), vec2(86));
    Picture(buttonIcon, IconSprite(Icon::Settings)).raycastTarget = false;
    auto& btn = button.gameObject().AddComponent<engine::Button>();
    // The listener keeps a reference it can test, so a click that arrives after the HUD is gone
    // does nothing.
    engine::Ref<ShowcaseHud> hudRef = &hud;
    btn.onClick.AddListener(hud, [hudRef] {
        if (!hudRef) return;
        hudRef->PlaySound("button", 0.8f);
        hudRef->TogglePanel();
    });

    // The sheet hangs from the bottom edge by its own bottom edge. At -1100 and 900 high its top
    // is at -200, fully off screen. TogglePanel slides it to x = 0 as well as to the new height,
    // so x should stay 0 here.
    engine::RectTransform& sheet =
        Ui(w, "Upgrades Panel", top, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, hud.panelHiddenY}, {960, 900});
    hud.panel = &sheet;
    Picture(sheet, panel, Hex(0xFFFFFF), engine::Image::Type::Sliced);
    engine::RectTransform& header = Ui(w, "Header", &sheet, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -24}, {900, 130});
    Picture(header, panel, Hex(0x7C4DFF), engine::Image::Type::Sliced);
    ShadowedLabel(w, header, "UPGRADES", 70, white);
    // These four arrays are read side by side by the loop below, so another row needs an entry in
    // each of them and a higher loop count.
    const SpriteId toys[] = {IconSprite(Icon::Robot), IconSprite(Icon::Cat), IconSprite(Icon::Dragon)};
    const char* names[] = {"Speed", "Capacity", "Vacuum"};
    const float levels[] = {0.6f, 0.35f, 0.8f};
    const int prices[] = {250, 400, 1200};
    for (int i = 0; i < 3; ++i) {
        // Rows are 170 high and 190 apart, which leaves gaps of 20. The first starts at 200, below
        // the header that ends at 24 + 130 = 154.
        float y = -200.0f - i * 190.0f;
        engine::RectTransform& row = Ui(w, "Row", &sheet, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, y}, {880, 170});
        Picture(row, panel, Hex(0xF1ECFF), engine::Image::Type::Sliced);
        engine::RectTransform& icon = Ui(w, "Icon", &row, {0.0f, 0.5f}, {0.5f, 0.5f}, {90, 0}, {130, 130});
        Picture(icon, toys[i]);
        engine::RectTransform& name = Ui(w, "Name", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {180, 28}, {380, 70});
        Label(name, names[i], 50, ink, engine::Text::Alignment::Left);
        engine::RectTransform& track = Ui(w, "Level", &row, {0.0f, 0.5f}, {0.0f, 0.5f}, {180, -36}, {360, 28});
        Picture(track, panel, Hex(0x2B2540, 0.15f), engine::Image::Type::Sliced);
        engine::RectTransform& lvl = Ui(w, "Fill", &track, vec2(0.5f), vec2(0.5f), vec2(0), vec2(0));
        Stretch(lvl);
        auto& lf = Picture(lvl, SpriteId::None, Hex(0x7C4DFF), engine::Image::Type::Filled);
        lf.fillAmount = levels[i];
        engine::RectTransform& buy = Ui(w, "Buy", &row, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24, 0}, {250, 120});
        Picture(buy, panel, Hex(0x3DD16B), engine::Image::Type::Sliced);
        // The sprite tag counts by place in the Icon enum, so the price shows a coin only while
        // Coin stays first there.
        ShadowedLabel(w, buy, "<sprite=0> " + std::to_string(prices[i]), 50, white);
    }
    // The next area's progress as a radial sweep around its lock.
    engine::RectTransform& dial = Ui(w, "Next Area", &sheet, {0.5f, 0.0f}, {0.5f, 0.0f}, {-250, 40}, {150, 150});
    Picture(dial, ring, Hex(0x2B2540, 0.15f));
    engine::RectTransform& sweep = Ui(w, "Sweep", &dial, vec2(0.5f), vec2(0.5f), vec2(0), vec2(150));
    auto& sw = Picture(sweep, ring, Hex(0xFFC83D), engine::Image::Type::Filled);
    sw.fillMethod = engine::Image::FillMethod::Radial360;
    sw.fillOrigin = engine::Image::FillOrigin::Top;
    // 0.65 is a sweep of 234 degrees from the top. The label below spells out the same value as
    // text, so the two have to be changed together.
    sw.fillAmount = 0.65f;
    engine::RectTransform& lock = Ui(w, "Lock", &dial, vec2(0.5f), vec2(0.5f), vec2(0), vec2(80));
    Picture(lock, IconSprite(Icon::Lock));
    // Its pivot is the middle of its left edge, and y = 115 is the middle of the dial (40 + 75),
    // so the text lines up with the lock.
    engine::RectTransform& nextLabel = Ui(w, "Next Label", &sheet, {0.5f, 0.0f}, {0.0f, 0.5f}, {-150, 115}, {520, 80});
    Label(nextLabel, "Next area  <color=#7C4DFF>65%</color>", 48, ink, engine::Text::Alignment::Left);

    // The character reports what it collects to the HUD.
    auto& walker = player.AddComponent<ShowcaseWalker>();
    // Houses, trees and the river bank stop the walk.
    walker.obstacles = {{{-4.6f, 8.8f}, 2.3f},  {{1.9f, 12.0f}, 2.1f},  {{-4.0f, 15.5f}, 2.6f},
                        {{12.5f, 10.0f}, 2.3f}, {{14.0f, 16.5f}, 2.1f}, {{-5.8f, 3.2f}, 0.6f},
                        {{-7.0f, -2.0f}, 0.6f}, {{3.4f, 8.2f}, 0.6f},   {{10.6f, 3.4f}, 0.6f}};
    // The limits lie 0.4 outside the water on both sides, so the character stops on the sand. The
    // bridge opening, 3.6 to 5.4, stays just inside the rails at z = 3.5 and 5.5.
    walker.riverMinX = 4.1f;
    walker.riverMaxX = 8.9f;
    walker.bridgeMinZ = 3.6f;
    walker.bridgeMaxZ = 5.4f;
    walker.joystick = &joystick;
    walker.hud = &hud;
    walker.animator = player.GetComponent<engine::Animator>();
    // Both the rig and its bag bone may be absent; bagShape then stays unset.
    if (auto* rig = player.GetComponent<CharacterRig>())
        if (GameObject* bagBone = rig->bone(CharacterRig::Bag))
            walker.bagShape = bagBone->GetComponent<engine::BlendShapes>();
    // Footsteps get a source of their own because the pitch belongs to the source: on the HUD's
    // one it would slow the coin and button sounds too.
    GameObject& feet = w.CreateGameObject("Footsteps", &player.transform());
    auto& steps = feet.AddComponent<engine::AudioSource>();
    steps.pitch = 0.2f;  // the footstep clips are made to be played slowed down
    walker.steps = &steps;
}

}  // namespace

// Uses the default options: no extra props and seed 7.
void BuildShowcase(World& world) { BuildShowcase(world, ShowcaseOptions{}); }

void BuildShowcase(World& world, const ShowcaseOptions& options) {
    // Comes before the rest because the HUD looks its clips up by name when it plays them.
    Sounds::MakeAll();
    BuildSunlight(world);

    engine::Camera& camera = BuildMainCamera(world, 160.0f);
    GameObject& camObj = camera.gameObject();
    camObj.transform().SetPosition({0.0f, 12.5f, -10.0f});
    camObj.transform().LookAt({0.0f, 0.9f, 0.0f});

    BuildGround(world);
    BuildTown(world);
    BuildUnlockRing(world);
    BuildEffects(world);
    BuildPickups(world, options.extraProps, options.seed);
    GameObject& player = BuildPlayer(world, camera);
    BuildHud(world, camera, player);
}

}  // namespace content
