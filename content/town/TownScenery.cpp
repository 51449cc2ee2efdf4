#include "content/town/TownScenery.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Look.h"
#include "content/showcase/ShowcaseMeshes.h"
#include "content/town/TownLayout.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SceneLighting.h"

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
        m.Append(*Mesh::RoundedBox({s + 1.2f, 1.6f, s + 1.2f}, 0.5f), glm::translate(glm::mat4(1.0f), vec3(0, -0.92f, 0)),
                 Hex(0xC99A62));
        m.Append(*Mesh::RoundedBox({s + 0.9f, 0.1f, s + 0.9f}, 0.05f), glm::translate(glm::mat4(1.0f), vec3(0, -0.1f, 0)),
                 Hex(0xF0D9A0));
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

}  // namespace

void BuildTownMood(World& w) {
    BuildSunlight(w);
}

void BuildSea(World& w) {
    Material water = Water(0.9f);
    // Wide enough that the camera never sees its edge from any island.
    const float span = TownLayout::kCell * 9.0f;
    Prop(w, "Sea", Mesh::Plane({span, span}, 8), {0.0f, -0.35f, TownLayout::kCell * 1.5f}, 0, 1, water);
    Material bed = Ground();
    Prop(w, "SeaBed", Mesh::Plane({span, span}, 1), {0.0f, -1.4f, TownLayout::kCell * 1.5f}, 0, 1, bed)
        .GetComponent<engine::MeshRenderer>()
        ->material.baseColor = Hex(0x5FB3C9);
}

void BuildIsland(World& w, int index) {
    const TownArea& area = TownLayout::Area(index);
    const vec3 c = TownLayout::Centre(index);
    const float h = TownLayout::kIslandHalf;
    Prop(w, std::string(area.name) + " Rim", IslandRim(), c, 0, 1, Ground());
    Prop(w, std::string(area.name) + " Grass", M::Meadow(h * 2.0f, h * 2.0f), c + vec3(0, 0.01f, 0), 0, 1, Ground());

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
        vec2 p = side == 0 ? vec2(along * inset, -inset)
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
    if (!area.built) {
        // A place kept for later: a few houses of the old town stand there.
        Prop(w, "House", M::House(M::HouseStyle::Cottage), c + vec3(-4.0f, 0, 3.0f), s.Range(-15, 15));
        Prop(w, "House", M::House(M::HouseStyle::Tall), c + vec3(3.5f, 0, 4.0f), s.Range(-15, 15));
        Prop(w, "Shop", M::House(M::HouseStyle::Shop), c + vec3(0.0f, 0, -3.5f), 180.0f + s.Range(-10, 10));
    }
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
