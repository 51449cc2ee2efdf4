#include "content/town/TownScenery.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/EconomyTemplates.h"
#include "content/Look.h"
#include "content/showcase/ShowcaseMeshes.h"
#include "content/town/TownLayout.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SceneLighting.h"
#include "game/core/Materials.h"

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

// Wider than this, a mesh is ground (grass, streets, rim, sea), not a piece.
constexpr float kGroundSpan = 12.0f;  // metres

// The rim under the grass: a sandy beach over a dark earth cliff into the sea.
MeshHandle IslandRim() {
    return Mesh::Cached("town.islandrim", [] {
        const float s = TownLayout::kIslandHalf * 2.0f;
        Mesh m;
        m.Append(*Mesh::RoundedBox({s + 1.2f, 1.6f, s + 1.2f}, 0.5f),
                 glm::translate(glm::mat4(1.0f), vec3(0, -0.92f, 0)), Hex(0xC99A62));
        m.Append(*Mesh::RoundedBox({s + 0.9f, 0.1f, s + 0.9f}, 0.05f),
                 glm::translate(glm::mat4(1.0f), vec3(0, -0.1f, 0)), Hex(0xF0D9A0));
        return m;
    });
}

// Two sandy streets crossing the island from the middle of each shore, where
// the bridges land, with a round square where they meet.
MeshHandle Streets() {
    return Mesh::Cached("town.streets", [] {
        const float len = TownLayout::kIslandHalf * 2.0f - 0.4f;
        Mesh m;
        const vec4 edge = Hex(0xD9C7A7), top = Hex(0xEDD3A2);
        m.Append(*Mesh::Box({2.8f, 0.04f, len}), glm::translate(glm::mat4(1.0f), vec3(0, 0.02f, 0)), edge);
        m.Append(*Mesh::Box({2.4f, 0.05f, len}), glm::translate(glm::mat4(1.0f), vec3(0, 0.025f, 0)), top);
        m.Append(*Mesh::Box({len, 0.04f, 2.8f}), glm::translate(glm::mat4(1.0f), vec3(0, 0.02f, 0)), edge);
        m.Append(*Mesh::Box({len, 0.05f, 2.4f}), glm::translate(glm::mat4(1.0f), vec3(0, 0.025f, 0)), top);
        m.Append(*Mesh::Cylinder(3.2f, 0.055f, 32), glm::translate(glm::mat4(1.0f), vec3(0, 0.028f, 0)), edge);
        m.Append(*Mesh::Cylinder(2.9f, 0.06f, 32), glm::translate(glm::mat4(1.0f), vec3(0, 0.03f, 0)), top);
        return m;
    });
}

// ---- each island's own look ---------------------------------------------------

// What fills an island's sides besides its trees.
enum class Style { Square, Works, Orchard, Yard, Beach, Quarter };

struct IslandLook {
    unsigned grass[3];  // base, darker and lighter patches
    Style style;
};
// By area, in the order of the layout table.
const IslandLook kLooks[TownLayout::kAreas] = {
    {{0x8FDB5E, 0x7ACF55, 0x9FE36B}, Style::Square},   // ZoneA: the old square
    {{0x9CC8A8, 0x8BB99A, 0xABD4B6}, Style::Works},    // ZoneB: the tin works
    {{0x7FD9B5, 0x6FCBA6, 0x90E2C2}, Style::Beach},    // ZoneC: the bottle shore
    {{0x6FC04A, 0x5FB23F, 0x7FCB57}, Style::Orchard},  // ZoneD: the orchard
    {{0xA9D26A, 0x9BC65E, 0xB7DB78}, Style::Quarter},  // ZoneE: the post quarter
    {{0x9ED65A, 0x8FCB4F, 0xAEE06A}, Style::Quarter},  // ZoneF: the east mill
    {{0x86CF5A, 0x76C24E, 0x96DA69}, Style::Orchard},  // ZoneG: the west mill
    {{0xB5BE78, 0xA6B06C, 0xC2C986}, Style::Yard},     // ZoneH: the ash yard
    {{0xC6DB6E, 0xB8CF62, 0xD2E47C}, Style::Orchard},  // ZoneI: the market
    {{0xA4B98A, 0x95AB7C, 0xB2C598}, Style::Yard},     // ZoneJ: the depot
    {{0xEAD9A0, 0xDDCB90, 0xF3E4B4}, Style::Beach},    // ZoneK: the sandy beach
    {{0x9FA58C, 0x90967E, 0xAEB39B}, Style::Works},    // ZoneL: the scrapyard
    {{0x8EC6C9, 0x7FB8BB, 0x9DD2D4}, Style::Works},    // ZoneM: the heights
    {{0x7ED6C8, 0x6EC8B9, 0x8FE0D3}, Style::Beach},    // ZoneN: the lagoon
};

MeshHandle Crate() {
    return Mesh::Cached("town.crate", [] {
        Mesh m;
        m.Append(*Mesh::Box({0.9f, 0.8f, 0.9f}), At({0, 0.4f, 0}), Hex(0xC9955A));
        m.Append(*Mesh::Box({0.95f, 0.1f, 0.95f}), At({0, 0.8f, 0}), Hex(0xA97A45));
        m.Append(*Mesh::Box({0.7f, 0.6f, 0.7f}), At({0.75f, 0.3f, 0.2f}, {0, 25, 0}), Hex(0xD8A867));
        return m;
    });
}

MeshHandle Barrels() {
    return Mesh::Cached("town.barrels", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.4f, 1.0f, 12), At({0, 0.5f, 0}), Hex(0xD9553B));
        m.Append(*Mesh::Cylinder(0.42f, 0.08f, 12), At({0, 0.75f, 0}), Hex(0x8E2F22));
        m.Append(*Mesh::Cylinder(0.4f, 1.0f, 12), At({0.85f, 0.5f, 0.2f}), Hex(0x3FA7D6));
        m.Append(*Mesh::Cylinder(0.4f, 1.0f, 12), At({0.4f, 0.4f, -0.7f}, {90, 30, 0}), Hex(0x6E7B4F));
        return m;
    });
}

MeshHandle Parasol() {
    return Mesh::Cached("town.parasol", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.05f, 2.2f, 6), At({0, 1.1f, 0}), Hex(0xF2F2F2));
        m.Append(*Mesh::Cone(1.3f, 0.5f, 10), At({0, 2.3f, 0}), Hex(0xFF6F61));
        m.Append(*Mesh::Box({1.6f, 0.1f, 0.7f}), At({0.9f, 0.25f, -0.6f}, {0, 20, 0}), Hex(0x3FA7D6));  // towel
        return m;
    });
}

MeshHandle ScrapHeap() {
    return Mesh::Cached("town.scrap", [] {
        Mesh m;
        m.Append(*Mesh::Icosphere(0.8f, 1), At({0, 0.3f, 0}, {}, {1.3f, 0.55f, 1.0f}), Hex(0x7D8597));
        m.Append(*Mesh::Box({0.9f, 0.25f, 0.5f}), At({0.2f, 0.7f, 0.1f}, {12, 30, 8}), Hex(0xB25A3C));
        m.Append(*Mesh::Cylinder(0.2f, 0.7f, 8), At({-0.5f, 0.65f, 0.2f}, {70, 0, 20}), Hex(0xA7AEBE));
        return m;
    });
}

// The emblem on the sign of an island: what its pad builds, so the player sees
// from across the water what the next bridge leads to.
MeshHandle Emblem(const TownArea& a) {
    using U = game::UnlockableNames;
    return Mesh::Cached(std::string("town.emblem.") + a.name, [a] {
        Mesh m;
        switch (a.piece) {
            case U::Coin_Machine_Unlocked:
                m.Append(*Mesh::Cylinder(0.75f, 0.16f, 16), At({0, 0, 0}, {90, 0, 0}), Hex(0xFFC83D));
                m.Append(*Mesh::Cylinder(0.5f, 0.2f, 16), At({0, 0, 0}, {90, 0, 0}), Hex(0xFFE27A));
                break;
            case U::Burn_Machine_Unlocked:
                m.Append(*Mesh::Cone(0.6f, 1.4f, 8), At({0, -0.4f, 0}), Hex(0xFF6A1F));
                m.Append(*Mesh::Cone(0.35f, 0.9f, 8), At({0, -0.3f, -0.1f}), Hex(0xFFD23D));
                break;
            case U::Big_Trash_Can_Unlocked:
                m.Append(*Mesh::Box({0.9f, 1.0f, 0.8f}), At({0, 0, 0}), Hex(0x2E9E5B));
                m.Append(*Mesh::Box({1.0f, 0.1f, 0.9f}), At({0, 0.55f, 0.1f}, {-30, 0, 0}), Hex(0x236F41));
                break;
            case U::Big_Truck_Unlocked:
                m.Append(*Mesh::Box({1.3f, 0.8f, 0.7f}), At({-0.25f, 0.1f, 0}), Hex(0x3FA7D6));
                m.Append(*Mesh::Box({0.5f, 0.6f, 0.7f}), At({0.7f, 0.0f, 0}), Hex(0xF4F1E8));
                for (float x : {-0.6f, 0.6f})
                    m.Append(*Mesh::Cylinder(0.2f, 0.75f, 10), At({x, -0.35f, 0}, {90, 0, 0}), Hex(0x2B2540));
                break;
            default: {
                const game::Material& mat = game::MaterialOf(a.trash);
                const MeshHandle toy = ToyMesh(mat.trash);
                m.Append(*toy, At({0, -0.5f, 0}, {}, vec3(1.4f)));
                break;
            }
        }
        return m;
    });
}

// A post by the south shore with the emblem on a round board.
void Sign(World& w, const TownArea& a, vec3 at) {
    const vec4 board = MaterialColor(game::MaterialOf(a.trash).trash);
    Prop(w, std::string(a.name) + " Sign",
         Mesh::Cached(std::string("town.signpost.") + a.name,
                      [board] {
                          Mesh m;
                          m.Append(*Mesh::Cylinder(0.12f, 3.2f, 8), At({0, 1.6f, 0}), Hex(0xF4F1E8));
                          m.Append(*Mesh::Cylinder(0.95f, 0.12f, 20), At({0, 3.6f, 0.12f}, {90, 0, 0}), board);
                          m.Append(*Mesh::Cylinder(1.05f, 0.1f, 20), At({0, 3.6f, 0.18f}, {90, 0, 0}), Hex(0xF4F1E8));
                          return m;
                      }),
         at);
    Prop(w, std::string(a.name) + " Emblem", Emblem(a), at + vec3(0, 3.6f, -0.15f), 180.0f, 1.0f);
}

// Two props on each of the east and west shores, turned toward the middle.
// The two props a style sets in turn at the corners of an island's sides.
struct SidePair {
    const char* oddName;
    MeshHandle (*odd)();
    const char* evenName;
    MeshHandle (*even)();
    float scale;
};
// By Style.
const SidePair kSidePairs[] = {
    {"Bench", M::Bench, "Bench", M::Bench, 1.0f},  // Square
    {"Crate", Crate, "Scrap", ScrapHeap, 1.0f},    // Works
    {"Crate", Crate, "Tree", M::RoundTree, 1.1f},  // Orchard
    {"Barrels", Barrels, "Rock", M::Rock, 1.0f},   // Yard
    {"Parasol", Parasol, "Rock", M::Rock, 1.0f},   // Beach
    {"Bench", M::Bench, "Crate", Crate, 1.0f},     // Quarter
};
static_assert(std::size(kSidePairs) == static_cast<size_t>(Style::Quarter) + 1, "one pair for each style");

void SideProps(World& w, Style style, vec3 c, Scatter& s) {
    const vec3 spots[] = {{-10.0f, 0, -6.0f}, {-10.0f, 0, 7.0f}, {10.0f, 0, -6.0f}, {10.0f, 0, 7.0f}};
    const SidePair& pair = kSidePairs[static_cast<size_t>(style)];
    for (int i = 0; i < 4; ++i) {
        const vec3 p = c + spots[i];
        const float yaw = (spots[i].x < 0 ? 90.0f : -90.0f) + s.Range(-20, 20);
        if (i % 2)
            Prop(w, pair.oddName, pair.odd(), p, yaw, pair.scale);
        else
            Prop(w, pair.evenName, pair.even(), p, yaw, pair.scale);
    }
}

}  // namespace

void BuildTownMood(World& w) { BuildSunlight(w); }

void BuildSea(World& w) {
    Material water = Water(0.9f);
    // Wide enough that the camera never sees its edge from any island.
    const float span = TownLayout::kCell * 9.0f;
    Prop(w, "Sea", Mesh::Plane({span, span}, 8), {0.0f, -0.35f, TownLayout::kCell * 1.5f}, 0, 1, water);
    Material bed = Ground();
    bed.receiveShadows = false;  // seen only through the water
    Prop(w, "SeaBed", Mesh::Plane({span, span}, 1), {0.0f, -1.4f, TownLayout::kCell * 1.5f}, 0, 1, bed)
        .GetComponent<engine::MeshRenderer>()
        ->material.baseColor = Hex(0x5FB3C9);
}

void BuildIsland(World& w, int index) {
    const TownArea& area = TownLayout::Area(index);
    const vec3 c = TownLayout::Centre(index);
    const float h = TownLayout::kIslandHalf;
    Prop(w, std::string(area.name) + " Rim", IslandRim(), c, 0, 1, Ground());
    const IslandLook& look = kLooks[index];
    Prop(w, std::string(area.name) + " Grass",
         M::Meadow(h * 2.0f, h * 2.0f, look.grass[0], look.grass[1], look.grass[2]), c + vec3(0, 0.01f, 0), 0, 1,
         Ground());
    Prop(w, std::string(area.name) + " Streets", Streets(), c, 0, 1, Ground());

    // Trees in a ragged ring near the shore, leaving the bridge ways free.
    Scatter s{static_cast<uint32_t>(1234 + index * 97)};
    const int trees = 14;
    for (int i = 0; i < trees; ++i) {
        float t = (static_cast<float>(i) + s.Range(0.1f, 0.9f)) / trees;
        // Walk the square's edge, an inset of a metre and a half.
        float edge = t * 4.0f;
        int side = static_cast<int>(edge);
        float along = (edge - static_cast<float>(side)) * 2.0f - 1.0f;
        if (std::abs(along) < 0.22f) continue;  // the middle of each side: a bridge may land there
        float inset = h - s.Range(1.0f, 2.2f);
        vec2 p = side == 0   ? vec2(along * inset, -inset)
                 : side == 1 ? vec2(inset, along * inset)
                 : side == 2 ? vec2(-along * inset, inset)
                             : vec2(-inset, -along * inset);
        bool pine = s.Next() > 0.5f;
        Prop(w, "Tree", pine ? M::PineTree() : M::RoundTree(), c + vec3(p.x, 0, p.y), s.Range(0, 360),
             s.Range(0.9f, 1.2f));
    }
    for (int i = 0; i < 6; ++i) {
        vec3 p = c + vec3(s.Range(-h + 2, h - 2), 0, s.Range(-h + 2, h - 2));
        if (std::abs(p.x - c.x) < 6.0f && std::abs(p.z - c.z) < 6.0f) continue;
        Prop(w, "Bush", M::Bush(), p, s.Range(0, 360));
    }
    for (int i = 0; i < 18; ++i) {
        vec3 p = c + vec3(s.Range(-h + 1.5f, h - 1.5f), 0, s.Range(-h + 1.5f, h - 1.5f));
        vec3 d = p - c;
        if (std::abs(d.x) < 2.0f || std::abs(d.z) < 2.0f) continue;  // off the streets
        Prop(w, "Flower", M::Flower(), p, s.Range(0, 360), s.Range(0.8f, 1.3f))
            .GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
    }
    for (vec3 lamp : {vec3(2.0f, 0, -6.0f), vec3(-2.0f, 0, 7.5f), vec3(6.5f, 0, 2.0f), vec3(-6.5f, 0, -2.0f)})
        Prop(w, "Lamp", M::Lamp(), c + lamp);
    SideProps(w, look.style, c, s);
    if (index > 0) Sign(w, area, c + vec3(4.5f, 0, -10.3f));
}

void ClearFlowersFromPieces(World& w) {
    std::vector<WorldBox> pieces;
    std::vector<GameObject*> flowers;
    for (auto* r : w.FindObjectsOfType<engine::MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name;
        if (name == "Flower") {
            flowers.push_back(&r->gameObject());
            continue;
        }
        // Flowers may grow under trees and bushes and where trash will lie.
        if (name == "Tree" || name == "Bush" || name == "Trash") continue;
        const WorldBox b = BoundsInWorld(*r);
        const bool ground = b.hi.x - b.lo.x > kGroundSpan || b.hi.z - b.lo.z > kGroundSpan || b.hi.y < 0.03f;
        if (!ground) pieces.push_back(b);
    }
    for (GameObject* f : flowers) {
        const WorldBox fb = BoundsInWorld(*f->GetComponent<engine::MeshRenderer>());
        for (const WorldBox& p : pieces)
            if (fb.Meets(p)) {
                f->SetActive(false);
                w.Destroy(f);
                break;
            }
    }
}

}  // namespace content
