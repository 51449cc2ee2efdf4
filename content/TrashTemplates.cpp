/*
 * Builds the town's litter, from single meshes up to the lists the game controller spawns from. A
 * look selects a cached mesh, TrashPiece adds the body, trigger and TrashController, and AddPiece
 * strews such pieces over piles and spawner groups. Other templates make the smell, the spawn
 * points, the spawners and the named areas, mostly by copying settings into game components.
 * Templates do their work when instantiated, so the random turns differ between two copies of one
 * pile. AssignTrashTemplates hands piles and curves to the controller.
 */
#include "content/TrashTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Look.h"
#include "content/MaterialLooks.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/player/GarbageAreaGroup.h"
#include "game/player/GarbageParent.h"
#include "game/player/TrashController.h"
#include "game/player/TrashParticleDestroyer.h"
#include "game/player/TrashSpawner.h"

namespace content {

namespace {

using engine::Mesh;
using glm::mat4;
using glm::vec3;
using glm::vec4;

// Shapes are placed so that the piece rests on y = 0 around its origin, since AddPiece puts that
// origin on the ground and turns it about the upright axis. Colours are baked into the mesh per
// shape.
Mesh BuildTrashMesh(TrashLook look) {
    Mesh m;
    switch (look) {
        case TrashLook::Bag:
            // A tied-up bin bag: dark plastic and a bright tie, the bulk of the town's trash.
            m.Append(*Mesh::Icosphere(0.3f, 0), At({0, 0.24f, 0}, {0, 15, 0}, {1.0f, 0.8f, 0.95f}), Hex(0x3F4A5C));
            m.Append(*Mesh::Cone(0.1f, 0.18f, 4), At({0, 0.5f, 0}, {0, 45, 0}), Hex(0xFFC83D));
            break;
        case TrashLook::SmallBag:
            m.Append(*Mesh::Icosphere(0.22f, 0), At({0, 0.17f, 0}, {0, 40, 0}, {1.1f, 0.75f, 0.9f}), Hex(0x5B8C5A));
            m.Append(*Mesh::Cone(0.07f, 0.13f, 3), At({0.03f, 0.36f, 0}, {0, 0, -15}), Hex(0xF4F1FA));
            break;
        case TrashLook::Paper:
            // Crumpled paper: two lumps of off-white.
            m.Append(*Mesh::Icosphere(0.16f, 0), At({0, 0.14f, 0}, {20, 30, 10}), Hex(0xF2EEE4));
            m.Append(*Mesh::Icosphere(0.1f, 0), At({0.14f, 0.09f, 0.06f}, {0, 70, 30}), Hex(0xDDD6C6));
            break;
        case TrashLook::Wrapper:
            // A snack wrapper: a flat bright packet with a stripe.
            m.Append(*Mesh::Box({0.38f, 0.05f, 0.24f}), At({0, 0.025f, 0}, {0, 25, 4}), Hex(0xFF6F91));
            // The stripe is a slightly larger box with the same turn as the packet: 5 mm longer at
            // each end and 5 mm higher on top. Change one turn and the other must follow.
            m.Append(*Mesh::Box({0.39f, 0.056f, 0.07f}), At({0, 0.027f, 0}, {0, 25, 4}), Hex(0xFFE066));
            break;
        case TrashLook::Cup:
            // A takeaway cup on its side: orange, with a white lid, unlike any can.
            m.Append(*Mesh::Prism(0.095f, 0.24f, 6), At({0, 0.09f, 0}, {90, -30, 0}), Hex(0xFF9F43));
            // The lid is pushed 0.13 along the cup's own axis, found by turning the y direction;
            // the w of 0 makes it a direction, free of any offset. The cup's half length is 0.12
            // and the lid's 0.0225, so they overlap by about a centimetre.
            m.Append(*Mesh::Prism(0.105f, 0.045f, 6),
                     At(vec3(0, 0.09f, 0) + vec3(At({0, 0, 0}, {90, -30, 0}) * vec4(0, 0.13f, 0, 0)), {90, -30, 0}),
                     Hex(0xFFFFFF));
            break;
        case TrashLook::Puddle: {
            // A slick of spilled something, flat on the ground.
            // Its top lies over a pile's stain and its drop over the slick, each
            // with room enough that they never flicker.
            m.Append(*Mesh::Prism(0.42f, 0.02f, 8), At({0, 0.018f, 0}, {0, 0, 0}, {1.0f, 1.0f, 0.7f}), Hex(0x8CB93E));
            // The slick's top is at 0.028 and this drop's at 0.034. The stain below, lifted 0.011
            // by its spawn point, tops out at 0.021.
            m.Append(*Mesh::Prism(0.16f, 0.024f, 6), At({0.3f, 0.022f, 0.18f}), Hex(0x9FCB4E));
            break;
        }
        // The braces give the locals a scope of their own; without them a jump to a later case
        // would pass their initialisation, which C++ rejects.
        case TrashLook::Can: {
            // A soda can: red body, silver ends.
            vec3 euler(90, 30, 0);
            m.Append(*Mesh::Prism(0.11f, 0.3f, 6), At({0, 0.1f, 0}, euler), Hex(0xF0433A));
            // The axis is the can's length after the same turn, so the tint finds the end faces
            // however the can lies.
            TintEnds(m, 0, vec3(At({0, 0, 0}, euler) * vec4(0, 1, 0, 0)), Hex(0xE3E8EF));
            break;
        }
        case TrashLook::Bottle: {
            // A plastic bottle: clear blue body, white label, dark blue cap.
            vec3 euler(90, -40, 0);
            mat4 r = At({0, 0, 0}, euler);
            vec3 axis = vec3(r * vec4(0, 1, 0, 0));
            m.Append(*Mesh::Prism(0.1f, 0.34f, 6), At({0, 0.09f, 0}, euler), Hex(0x6FD3FF));
            // The label is a sleeve 3 mm outside the bottle's wall, enough to hide the blue
            // beneath it.
            m.Append(*Mesh::Prism(0.103f, 0.1f, 6, false), At({0, 0.09f, 0}, euler), Hex(0xFFFFFF));
            // The bottle ends 0.17 along its axis and the cap spans 0.16 to 0.26, so it bites in
            // by a centimetre and leaves no gap.
            m.Append(*Mesh::Prism(0.045f, 0.1f, 5), At(vec3(0, 0.09f, 0) + axis * 0.21f, euler), Hex(0x1E6FD9));
            break;
        }
        case TrashLook::Banana: {
            // A banana peel: three yellow segments on a curve, brown tips.
            for (int i = 0; i < 3; ++i) {
                // The segments stand at -32, 0 and 32 degrees on a circle of radius 0.34 whose
                // centre is moved back by 0.34, which brings the middle segment to the piece's
                // origin. At 32 degrees that gives x = 0.18 and z = -0.05.
                float a = glm::radians(-32.0f + i * 32.0f);
                m.Append(*Mesh::Prism(0.08f, 0.24f, 4, false),
                         At({std::sin(a) * 0.34f, 0.08f, std::cos(a) * 0.34f - 0.34f}, {90, glm::degrees(a) + 90, 45}),
                         Hex(0xFFD93B));
            }
            // Half a segment is 0.12 long, about 20 degrees on this circle, so 32 + 20 = 52 puts
            // the tips on the outer ends.
            for (float a : {glm::radians(-52.0f), glm::radians(52.0f)})
                m.Append(*Mesh::Box({0.07f, 0.07f, 0.07f}),
                         At({std::sin(a) * 0.34f, 0.07f, std::cos(a) * 0.34f - 0.34f}), Hex(0x6B4A2B));
            break;
        }
        case TrashLook::Box: {
            // A cardboard box: lighter lid, a strip of tape.
            m.Append(*Mesh::Box({0.4f, 0.3f, 0.34f}), At({0, 0.15f, 0}, {0, 20, 0}), Hex(0xD9A066));
            // Tint before adding the tape: the call works on the mesh as it stands, and afterwards
            // it would recolour the tape's top too.
            TintTops(m, Hex(0xEDC48F));
            m.Append(*Mesh::Box({0.41f, 0.012f, 0.08f}), At({0, 0.302f, 0}, {0, 20, 0}), Hex(0xB5773F));
            break;
        }
        // A look without a case gives an empty mesh, not an error, so a new look needs its own
        // case here.
        default: break;
    }
    // Both steps come after the switch because they work on the finished mesh, with the shapes of
    // a piece already joined.
    DropFacesOnGround(m);
    m.MakeFaceted();
    return m;
}

// White leaves the colours baked into the mesh as they are, so the looks need no materials of
// their own.
engine::Material PieceMaterial(TrashLook look) {
    engine::Material mat = engine::Material::Color(1, 1, 1);
    // Small flat things gain nothing from a shadow of their own.
    if (look == TrashLook::Puddle || look == TrashLook::Wrapper) mat.castShadows = false;
    return mat;
}

// Places a piece in a pile: spread on a sunflower spiral so the pieces do not
// lie on top of each other, with a random turn.
vec3 PileSpot(int i, int count, float radius) {
    // The golden angle, about 2.4 radians or 137.5 degrees; successive pieces turned by it do not
    // line up in spokes.
    float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    // The square root gives equal areas equal numbers of pieces, and the half step keeps the first
    // off the centre and the last inside the rim. For 4 pieces and a radius of 0.9 the first lies
    // at 0.32 and the last at 0.84. Count must be above zero; the callers' loops do not run
    // otherwise.
    float r = radius * std::sqrt((i + 0.5f) / static_cast<float>(count));
    // The jitter, up to 17 degrees either way, changes the angle alone, so a piece stays within
    // the radius.
    float a = i * golden + engine::Random::Range(-0.3f, 0.3f);
    return {std::cos(a) * r, 0.0f, std::sin(a) * r};
}

// The piece becomes a child of the pile or group, so it moves with it and counts among its
// children. The random turn is about y alone, which keeps it lying on its base.
void AddPiece(engine::GameObject& parent, TrashLook look, vec3 at) {
    engine::World& w = parent.world();
    engine::GameObject& piece = w.Instantiate(TrashPiece(look), &parent.transform());
    piece.transform().SetLocalPosition(at);
    piece.transform().SetLocalEulerAngles({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
}

// Walks a fixed cycle of six in which the bag appears twice, so a third of a long run is bags.
// Index 7 gives the paper again.
TrashLook MixedLook(int i) {
    static constexpr TrashLook kMixed[] = {TrashLook::Bag, TrashLook::Paper,   TrashLook::SmallBag,
                                           TrashLook::Cup, TrashLook::Wrapper, TrashLook::Bag};
    return kMixed[static_cast<size_t>(i) % std::size(kMixed)];
}

}  // namespace

// Pieces of one look share a mesh through the key, which has to differ from the other keys here,
// such as the stain's.
engine::MeshHandle TrashMesh(TrashLook look) {
    return Mesh::Cached("trash." + std::to_string(static_cast<int>(look)), [look] { return BuildTrashMesh(look); });
}

// The way back from a look to its material. A look that belongs to no material yields a null entry
// and counts as Normal, which covers the mixed bags, papers and cups.
game::TrashType TrashTypeOf(TrashLook look) {
    const MaterialLook* material = LookOfPiece(look);
    return material ? material->material : game::TrashType::Normal;
}

engine::Template TrashPiece(TrashLook look) {
    return {"Trash", [look](engine::GameObject& root) {
                root.AddComponent<engine::MeshRenderer>(TrashMesh(look), PieceMaterial(look));
                root.AddComponent<engine::Rigidbody>();
                // A trigger, so the piece meets the reach and the character's
                // body whatever kind of collider the body has, and never shoves.
                auto& sphere =
                    root.AddComponent<engine::SphereCollider>(look == TrashLook::Puddle ? 0.4f : 0.22f, true);
                // Raised by 0.15 so that the sphere surrounds the piece's body and is not half
                // buried.
                sphere.SetCenter({0.0f, 0.15f, 0.0f});
                auto& piece = root.AddComponent<game::TrashController>();
                piece.trashType = TrashTypeOf(look);
                // The puddle is the one look marked as liquid; the flag is set here so that
                // spawners need not know about looks.
                piece.liquid = look == TrashLook::Puddle;
            }};
}

// For a material type the look is settled and the variant is ignored. A type without a look falls
// through to the mixed cycle, where the variant picks the step; a negative one is raised to 0 and
// gives a bag.
engine::Template TrashPiece(game::TrashType type, int variant) {
    if (const MaterialLook* material = LookOf(type)) return TrashPiece(material->piece);
    return TrashPiece(MixedLook(std::max(variant, 0)));
}

// The variant shifts the cycle of mixed looks and decides on an extra: variant 1 gets a puddle, 2
// a smell, others neither. The extras come on top of the counted pieces.
engine::Template TrashPile(game::GarbageType kind, int variant) {
    std::string name = std::string("TrashPile") + game::ToString(kind) + std::to_string(variant);
    return {name, [kind, variant](engine::GameObject& root) {
                const int count = kPileNormalPieces + kPileMaterialItems;
                // The material items sit among the mixed trash, not at its rim.
                int slot = 0;
                for (int i = 0; i < count; ++i) {
                    // Slots 2, 7, 12 and so on go to the material until its items are used up.
                    // Since the spiral widens with i, these begin near the centre. Placing n items
                    // needs at least 5(n - 1) + 3 pieces, so three need 13; with fewer pieces some
                    // items would be left out.
                    bool item = i % 5 == 2 && slot < kPileMaterialItems;
                    if (item) ++slot;
                    // Adding the variant starts the cycle elsewhere: variant 1 begins with paper
                    // where variant 0 begins with a bag.
                    TrashLook look = item ? LookOf(kind).piece : MixedLook(i + variant);
                    AddPiece(root, look, PileSpot(i, count, 1.3f));
                }
                if (variant == 1) AddPiece(root, TrashLook::Puddle, {0.0f, 0.0f, 0.0f});
                if (variant == 2) {
                    engine::GameObject& smell = root.world().Instantiate(TrashSmell(), &root.transform());
                    smell.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                }
            }};
}

engine::Template TrashSmell() {
    return {"TrashSmell", [](engine::GameObject& root) {
                auto& fx = root.AddComponent<engine::ParticleSystem>();
                fx.startLifetime = engine::MinMaxFloat(1.4f, 2.0f);
                fx.startSpeed = engine::MinMaxFloat(0.15f, 0.35f);
                fx.startSize = engine::MinMaxFloat(0.22f, 0.38f);
                fx.startColor = engine::MinMaxColor(Hex(0xB7E27A, 0.8f), Hex(0x8CC152, 0.8f));
                fx.gravityModifier = -0.04f;  // a haze drifts up
                // At 8 a second and at most 2 seconds of life no more than about 16 are alive, so
                // the cap of 24 does not cut the haze short.
                fx.maxParticles = 24;
                fx.emission.rateOverTime = 8.0f;
                fx.shape.type = engine::ParticleShapeType::Sphere;
                fx.shape.radius = 0.6f;
                fx.shape.position = {0.0f, 0.5f, 0.0f};
                // The opacity rises from nothing over the first quarter of a life and falls back
                // to nothing, so puffs neither pop in nor vanish abruptly.
                fx.colorOverLifetime.keys = {{0.0f, vec4(1, 1, 1, 0)}, {0.25f, vec4(1)}, {1.0f, vec4(1, 1, 1, 0)}};
                fx.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.3f}};
                auto& sphere = root.AddComponent<engine::SphereCollider>(0.8f, true);
                sphere.SetCenter({0.0f, 0.4f, 0.0f});
                // The destroyer shares the root with the trigger and is handed the haze that
                // belongs to it.
                root.AddComponent<game::TrashParticleDestroyer>().particleSystem = &fx;
            }};
}

// The settings are captured by copy, as the function runs after the caller's reference may have
// gone; the spawner and area templates do the same.
engine::Template GarbageSpawnPoint(const GarbageSpawnPointSettings& settings) {
    return {"GarbageParent", [settings](engine::GameObject& root) {
                // The stain is a child so that it can be stretched without scaling the trigger on
                // the root.
                engine::GameObject& stain = root.world().CreateGameObject("Stain", &root.transform());
                // Clear of the grass by a centimetre, or the two flicker in stripes.
                stain.transform().SetLocalPosition({0.0f, 0.011f, 0.0f});
                engine::Material mat = Ground();
                auto& look = stain.AddComponent<engine::MeshRenderer>(
                    Mesh::Cached(
                        "trash.stain",
                        [] {
                            Mesh m;
                            m.Append(*Mesh::Prism(1.0f, 0.01f, 10, true), At({0, 0, 0}), Hex(0x86C25A));
                            m.Append(*Mesh::Prism(0.45f, 0.012f, 7, true), At({0.55f, 0.004f, -0.35f}), Hex(0x7DB654));
                            DropFacesOnGround(m);
                            m.MakeFaceted();
                            return m;
                        }),
                    mat);
                look.castShadows = false;
                // The mesh has a unit radius, so one cached mesh fits all sizes; y stays at 1 to
                // keep it thin. The small patch reaches 1.10 from the centre, which at 0.9 comes
                // to 0.99 of the zone's radius.
                stain.transform().SetLocalScale(vec3(settings.radius * 0.9f, 1.0f, settings.radius * 0.9f));
                auto& zone = root.AddComponent<engine::SphereCollider>(settings.radius, true);
                zone.SetCenter({0.0f, 0.5f, 0.0f});
                auto& point = root.AddComponent<game::GarbageParent>();
                point.typeOfGarbage = settings.typeOfGarbage;
                point.initWithGarbage = settings.initWithGarbage;
                point.spawnSpecial = settings.spawnSpecial;
                point.spawnTuto = settings.spawnTuto;
            }};
}

engine::Template TrashSpawnerGroup(int pieces, bool waitsForVacuum) {
    return {waitsForVacuum ? "TrashGroupWaiting" : "TrashGroup", [pieces, waitsForVacuum](engine::GameObject& root) {
                for (int i = 0; i < pieces; ++i) AddPiece(root, MixedLook(i), PileSpot(i, pieces, 0.9f));
                // A group that does not wait has its pieces as its only children. The waiting one
                // gets smells as well, and while they are there it holds more children than a
                // used-up group, even with the pieces gone.
                if (!waitsForVacuum) return;
                // One more than the children a used-up group keeps.
                for (int i = 0; i <= game::TrashSpawner::kChildrenLeft; ++i) {
                    engine::GameObject& smell = root.world().Instantiate(TrashSmell(), &root.transform());
                    // The count passed matches the number of loop rounds, so the smells spread
                    // evenly over half a metre.
                    smell.transform().SetLocalPosition(PileSpot(i, game::TrashSpawner::kChildrenLeft + 1, 0.5f));
                }
            }};
}

engine::Template TrashSpawnerPoint(const TrashSpawnerSettings& settings) {
    return {"TrashSpawner", [settings](engine::GameObject& root) {
                auto& spawner = root.AddComponent<game::TrashSpawner>();
                spawner.trash = settings.groups;
                // Without groups of its own a spawner falls back to three plain ones of 4, 5 and 6
                // pieces, so the list is not left empty.
                if (spawner.trash.empty())
                    spawner.trash = {TrashSpawnerGroup(4), TrashSpawnerGroup(5), TrashSpawnerGroup(6)};
                spawner.secondsToSpawn = settings.secondsToSpawn;
            }};
}

engine::Template GarbageArea(const GarbageAreaSettings& settings) {
    return {"GarbageAreaGroup", [settings](engine::GameObject& root) {
                // The size sits in the transform and the collider keeps a radius of 1, so a radius
                // of 5 gives a sphere of 5 metres. Giving the collider the radius too would square
                // it, and children added here would be scaled as well.
                root.transform().SetLocalScale(vec3(settings.radius));
                root.AddComponent<engine::SphereCollider>(1.0f, true);
                auto& area = root.AddComponent<game::GarbageAreaGroup>();
                area.nameId = settings.nameId;
                area.eventToTrigger = settings.eventToTrigger;
            }};
}

// The value goes from 0.15 through 0.45 at 0.6 to 1.2 at the end, so it passes 1 and must not be
// treated as a fraction.
engine::AnimationCurve TrashMoveCurve() {
    // Slow while far, then a quick snap over the last metre.
    return engine::AnimationCurve({{0.0f, 0.15f, 0.0f, 0.3f}, {0.6f, 0.45f, 0.9f, 0.9f}, {1.0f, 1.2f, 2.5f, 0.0f}});
}

// The scale ends at 0.35 and not at zero, so the piece is still visible when it arrives.
engine::AnimationCurve TrashScaleCurve() {
    // Full size at three metres, a third of it at the nozzle.
    return engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.7f, 0.8f, -0.8f, -0.8f}, {1.0f, 0.35f, -2.0f, 0.0f}});
}

// Fills the controller by assignment, so a second call replaces the lists and does not lengthen
// them.
void AssignTrashTemplates(game::GameController& gc) {
    auto piles = [](game::GarbageType kind) {
        std::vector<engine::Template> out;
        // Pushed in order, so a template's place in the list is its variant number.
        for (int v = 0; v < kPileVariants; ++v) out.push_back(TrashPile(kind, v));
        return out;
    };
    // A material's piles entry is a pointer to a member of the controller, so the table itself
    // says which list belongs to which material and a new one needs no extra line here.
    for (const game::Material& m : game::Materials()) gc.*m.piles = piles(m.garbage);
    gc.trashMoveCurve = TrashMoveCurve();
    gc.trashScaleCurve = TrashScaleCurve();
}

}  // namespace content
