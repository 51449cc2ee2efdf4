#include "content/BigPieceTemplates.h"

#include <string>

#include "content/EconomyTemplates.h"
#include "content/Look.h"
#include "content/Parts.h"
#include "content/TownLifeTemplates.h"
#include "content/TrashTemplates.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Materials.h"
#include "game/economy/MachineIman.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::MeshHandle;
using glm::vec3;
using glm::vec4;

// A wheelie bin the height of a house, its lid thrown back, bags and boxes
// spilling over the rim; a band in the colour of the island's material.
MeshHandle BigCanMesh(game::GarbageType kind) {
    return Mesh::Cached(std::string("big.can.") + game::ToString(kind), [kind] {
        const vec4 accent = MaterialColor(game::MaterialOf(kind).trash);
        Mesh m;
        m.Append(*Mesh::RoundedBox({2.6f, 2.8f, 2.2f}, 0.18f), At({0, 1.6f, 0}), Hex(0x2E9E5B));
        m.Append(*Mesh::Box({2.7f, 0.35f, 2.3f}), At({0, 1.3f, 0}), accent);
        m.Append(*Mesh::Box({2.8f, 0.16f, 2.4f}), At({0, 3.05f, 0}), Hex(0x236F41));                  // rim
        m.Append(*Mesh::Box({2.8f, 0.14f, 2.3f}), At({0, 3.9f, 1.55f}, {-62, 0, 0}), Hex(0x236F41));  // lid, open
        m.Append(*Mesh::Box({0.3f, 0.25f, 0.5f}), At({0, 2.4f, -1.2f}), Hex(0x1D5E37));               // handle
        for (float x : {-1.0f, 1.0f})
            m.Append(*Mesh::Cylinder(0.35f, 0.3f, 12), At({x, 0.35f, 1.0f}, {0, 0, 90}), Hex(0x2B2540));  // wheels
        // The overflow.
        const vec3 bags[] = {
            {-0.7f, 3.3f, -0.2f}, {0.1f, 3.45f, 0.3f}, {0.8f, 3.25f, -0.4f}, {-0.2f, 3.2f, -0.7f}, {0.6f, 3.5f, 0.6f}};
        for (int i = 0; i < 5; ++i)
            m.Append(*Mesh::Icosphere(0.42f, 1), At(bags[i], {0, 40.0f * i, 0}, {1.0f, 0.8f, 1.0f}),
                     i % 2 ? Hex(0x333842) : Hex(0xF2F2F2));
        m.Append(*Mesh::Box({0.6f, 0.45f, 0.5f}), At({-0.9f, 3.55f, 0.5f}, {10, 30, 15}), Hex(0xC9955A));
        m.Append(*Mesh::Box({0.5f, 0.4f, 0.4f}), At({1.2f, 0.2f, -1.5f}, {0, 35, 0}), Hex(0xC9955A));  // fallen box
        m.Append(*Mesh::Icosphere(0.38f, 1), At({-1.5f, 0.3f, -1.3f}, {}, {1.0f, 0.75f, 1.0f}), Hex(0x333842));
        return m;
    });
}

// A big rubbish truck facing east: cab, a tall container with its back hatch
// up, a stripe of the island's colour, six wheels.
MeshHandle BigTruckMesh(game::GarbageType kind) {
    return Mesh::Cached(std::string("big.truck.") + game::ToString(kind), [kind] {
        const vec4 accent = MaterialColor(game::MaterialOf(kind).trash);
        Mesh m;
        m.Append(*Mesh::Box({6.4f, 0.5f, 2.4f}), At({0, 0.75f, 0}), Hex(0x3A3F52));                   // chassis
        m.Append(*Mesh::RoundedBox({1.9f, 2.2f, 2.5f}, 0.2f), At({2.35f, 2.0f, 0}), Hex(0xF4F1E8));   // cab
        m.Append(*Mesh::Box({0.05f, 0.8f, 2.0f}), At({3.31f, 2.45f, 0}), Hex(0x9AD0F5));              // windscreen
        m.Append(*Mesh::Box({0.9f, 0.05f, 2.3f}), At({2.35f, 3.12f, 0}), Hex(0xFF8A1F));              // roof light bar
        m.Append(*Mesh::RoundedBox({4.4f, 2.8f, 2.6f}, 0.15f), At({-1.0f, 2.4f, 0}), Hex(0x3FA7D6));  // container
        m.Append(*Mesh::Box({4.5f, 0.45f, 2.65f}), At({-1.0f, 1.65f, 0}), accent);
        m.Append(*Mesh::Box({0.2f, 2.4f, 2.4f}), At({-3.6f, 3.9f, 0}, {0, 0, -55}), Hex(0x2F86AD));  // hatch, up
        for (float x : {-2.4f, -1.2f, 2.3f})
            for (float z : {-1.2f, 1.2f})
                m.Append(*Mesh::Cylinder(0.55f, 0.4f, 14), At({x, 0.55f, z}, {90, 0, 0}), Hex(0x2B2540));
        // Spilled at the back.
        for (int i = 0; i < 4; ++i)
            m.Append(*Mesh::Icosphere(0.4f, 1), At({-3.9f - 0.3f * i, 0.3f, -0.9f + 0.6f * i}, {}, {1.0f, 0.7f, 1.0f}),
                     i % 2 ? Hex(0x333842) : Hex(0xF2F2F2));
        return m;
    });
}

// The model with its solid body, the spawn points as a group the crane
// watches, and the crane beside it.
void BuildBigPiece(GameObject& root, MeshHandle model, vec3 bodySize, const BigPieceLayout& layout,
                   game::GarbageType kind) {
    engine::World& w = root.world();
    w.BeginBatch();
    GameObject& body = Child(root, "Body");
    Show(body, std::move(model)).castShadows = true;
    body.AddComponent<engine::BoxCollider>(bodySize).SetCenter({0.0f, bodySize.y * 0.5f, 0.0f});

    GameObject& spots = Child(root, "Spots");
    GarbageSpawnPointSettings s;
    s.typeOfGarbage = {kind};
    for (size_t i = 0; i < layout.spots.size(); ++i) {
        GameObject& p = w.Instantiate(GarbageSpawnPoint(s), &spots.transform());
        p.transform().SetLocalPosition(layout.spots[i]);
        p.name = root.name + " Spot " + std::to_string(i);
    }
    GameObject& crane = w.Instantiate(GarbageCrane(static_cast<int>(layout.spots.size()) + 1), &root.transform());
    crane.transform().SetLocalPosition(layout.crane);
    crane.GetComponent<game::MachineIman>()->spawnGarbageContainer = &spots;
    w.EndBatch();
}

}  // namespace

// In front of the can and round its sides, the crane off to the east.
const BigPieceLayout& BigTrashCanLayout() {
    static const BigPieceLayout layout{{{-3.5f, 0, -3.5f}, {3.5f, 0, -3.5f}, {-4.0f, 0, 2.0f}, {4.0f, 0, 2.0f}},
                                       {6.5f, 0, -1.0f}};
    return layout;
}

// A row along the truck's side where it tipped its load, the crane at its back.
const BigPieceLayout& BigTruckLayout() {
    static const BigPieceLayout layout{{{-5.0f, 0, -4.0f}, {-1.7f, 0, -4.0f}, {1.7f, 0, -4.0f}, {5.0f, 0, -4.0f}},
                                       {-6.5f, 0, 0.5f}};
    return layout;
}

engine::Template BigTrashCan(BigPieceOptions o) {
    return {std::string("BigTrashCan") + game::ToString(o.kind), [o](GameObject& root) {
                root.name = std::string("BigTrashCan") + game::ToString(o.kind);
                BuildBigPiece(root, BigCanMesh(o.kind), {2.6f, 3.0f, 2.2f}, BigTrashCanLayout(), o.kind);
            }};
}

engine::Template BigTruck(BigPieceOptions o) {
    return {std::string("BigTruck") + game::ToString(o.kind), [o](GameObject& root) {
                root.name = std::string("BigTruck") + game::ToString(o.kind);
                BuildBigPiece(root, BigTruckMesh(o.kind), {6.4f, 3.6f, 2.6f}, BigTruckLayout(), o.kind);
            }};
}

}  // namespace content
