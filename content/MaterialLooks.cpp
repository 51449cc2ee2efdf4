/*
 * Keeps one table that ties each material to its colours, icons, names, street piece and toy, and
 * answers lookups into it. The toy builders append coloured shapes to a mesh the caller owns, and
 * are reached through the table's buildToy pointers. The lookups share one linear search, each
 * over a different column, and hand out views of the table's own rows.
 */
#include "content/MaterialLooks.h"

#include <array>

#include "content/Look.h"

namespace content {

namespace {

using engine::Mesh;
using game::GarbageType;
using game::TrashType;

// The toys stand at about y 0 and face -z, which is why the eyes sit at z -0.13, on the front of a
// head 0.26 deep.
void Robot(Mesh& m) {
    m.Append(*Mesh::RoundedBox({0.4f, 0.4f, 0.3f}, 0.05f), At({0, 0.3f, 0}), Hex(0xB8C4D6));
    m.Append(*Mesh::RoundedBox({0.3f, 0.24f, 0.26f}, 0.05f), At({0, 0.65f, 0}), Hex(0xD7DEE8));
    m.Append(*Mesh::Sphere(0.04f, 8, 5), At({-0.07f, 0.67f, -0.13f}), Hex(0x35B6E8));
    m.Append(*Mesh::Sphere(0.04f, 8, 5), At({0.07f, 0.67f, -0.13f}), Hex(0x35B6E8));
    m.Append(*Mesh::Cylinder(0.015f, 0.18f, 6), At({0, 0.85f, 0}), Hex(0x5C6274));
    m.Append(*Mesh::Sphere(0.04f, 8, 5), At({0, 0.95f, 0}), Hex(0xF0545C));
    m.Append(*Mesh::Box({0.1f, 0.12f, 0.1f}), At({-0.1f, 0.05f, 0}), Hex(0x5C6274));
    m.Append(*Mesh::Box({0.1f, 0.12f, 0.1f}), At({0.1f, 0.05f, 0}), Hex(0x5C6274));
}

// One paw up.
void LuckyCat(Mesh& m) {
    m.Append(*Mesh::Sphere(0.25f, 12, 8), At({0, 0.25f, 0}, {0, 0, 0}, {1, 1.1f, 0.9f}), Hex(0xFFFFFF));
    m.Append(*Mesh::Sphere(0.2f, 12, 8), At({0, 0.62f, 0}), Hex(0xFFFFFF));
    m.Append(*Mesh::Cone(0.07f, 0.14f, 4), At({-0.11f, 0.8f, 0}), Hex(0xF0545C));
    m.Append(*Mesh::Cone(0.07f, 0.14f, 4), At({0.11f, 0.8f, 0}), Hex(0xF0545C));
    m.Append(*Mesh::Capsule(0.06f, 0.28f, 8), At({0.22f, 0.55f, -0.05f}), Hex(0xFFFFFF));
    m.Append(*Mesh::Torus(0.16f, 0.03f, 12, 6), At({0, 0.45f, 0}), Hex(0xF0545C));
    // The quarter turn about x points the disc's flat side forward. The belly is 0.25 * 0.9 =
    // 0.225 deep at its middle, so z -0.22 puts the disc at its surface.
    m.Append(*Mesh::Cylinder(0.08f, 0.02f, 10), At({0, 0.3f, -0.22f}, {90, 0, 0}), Hex(0xFFC83D));
}

// In a pot.
void Cactus(Mesh& m) {
    m.Append(*Mesh::Cylinder(0.2f, 0.25f, 10), At({0, 0.125f, 0}), Hex(0xC9786A));
    m.Append(*Mesh::Capsule(0.13f, 0.7f, 10), At({0, 0.55f, 0}), Hex(0x3CAF5A));
    m.Append(*Mesh::Capsule(0.07f, 0.3f, 8), At({-0.18f, 0.6f, 0}), Hex(0x3CAF5A));
    m.Append(*Mesh::Capsule(0.07f, 0.26f, 8), At({0.18f, 0.7f, 0}), Hex(0x3CAF5A));
    m.Append(*Mesh::Sphere(0.06f, 8, 5), At({0, 0.92f, 0}), Hex(0xFF7BAC));
}

void Dragon(Mesh& m) {
    m.Append(*Mesh::Capsule(0.16f, 0.6f, 10), At({0, 0.3f, 0}, {90, 0, 0}), Hex(0xF0545C));
    m.Append(*Mesh::Sphere(0.15f, 10, 7), At({0, 0.48f, -0.3f}), Hex(0xF0545C));
    m.Append(*Mesh::Cone(0.05f, 0.14f, 5), At({-0.07f, 0.64f, -0.3f}), Hex(0xFFC83D));
    m.Append(*Mesh::Cone(0.05f, 0.14f, 5), At({0.07f, 0.64f, -0.3f}), Hex(0xFFC83D));
    // The wings take opposite turns to mirror each other. Their outer ends hang about 0.2 *
    // sin(25) = 0.085 below their middles.
    m.Append(*Mesh::Box({0.4f, 0.03f, 0.22f}), At({-0.25f, 0.45f, 0}, {0, 0, 25}), Hex(0xFFC83D));
    m.Append(*Mesh::Box({0.4f, 0.03f, 0.22f}), At({0.25f, 0.45f, 0}, {0, 0, -25}), Hex(0xFFC83D));
    // The turn about x swings the cone's tip from +y to +z, so the tail points away from the head.
    m.Append(*Mesh::Cone(0.08f, 0.3f, 5), At({0, 0.3f, 0.42f}, {90, 0, 0}), Hex(0xF0545C));
}

// Rows are filled by position, so a field added to MaterialLook must be added at the same place in
// each row. Keep metal first: the garbage lookup falls back to row 0.
const std::array<MaterialLook, 4> kLooks{{
    {TrashType::Metal, GarbageType::Metal, Hex(0xB8C4D6), TrashLook::Can, ShowcaseMeshes::Litter::Can, Robot, "Can",
     "METAL STORE", "MetalBox", Icon::Can, 0x9AA7B8, "ToyRobotBox", Icon::Robot, 0xFF9F1C},
    {TrashType::Plastico, GarbageType::Plastic, Hex(0x4E9BEA), TrashLook::Bottle, ShowcaseMeshes::Litter::Bottle,
     LuckyCat, "Bottle", "PLASTIC STORE", "PlasticoBox", Icon::Bottle, 0x4FB3E8, "ToyCatBox", Icon::Cat, 0xFF6FA8},
    {TrashType::Organico, GarbageType::Organic, Hex(0x7BD389), TrashLook::Banana, ShowcaseMeshes::Litter::Banana,
     Cactus, "Banana", "ORGANIC STORE", "OrganicoBox", Icon::Banana, 0x7CC85A, "ToyCactusBox", Icon::Cactus, 0x3DD16B},
    {TrashType::Papel, GarbageType::Paper, Hex(0xE0A96D), TrashLook::Box, ShowcaseMeshes::Litter::Box, Dragon, "Paper",
     "PAPER STORE", "PapelBox", Icon::Box, 0xD9A25F, "ToyDragonBox", Icon::Dragon, 0xB36BFF},
}};

// The member pointer chooses the column to compare. Key is deduced from both arguments, so a key
// of another enum than the column's does not compile.
template <class Key>
const MaterialLook* Find(Key MaterialLook::*column, Key key) {
    // By reference, because the address returned must be that of the table's row and not of a loop
    // copy.
    for (const MaterialLook& look : kLooks)
        if (look.*column == key) return &look;
    return nullptr;
}

}  // namespace

std::span<const MaterialLook> MaterialLooks() { return kLooks; }

const MaterialLook* LookOf(TrashType material) { return Find(&MaterialLook::material, material); }

// Returns a reference, so it needs a row for any input: a kind without one gets the metal row,
// where the other lookups return null.
const MaterialLook& LookOf(GarbageType garbage) {
    const MaterialLook* look = Find(&MaterialLook::garbage, garbage);
    return look ? *look : kLooks[0];
}

const MaterialLook* LookOfPiece(TrashLook piece) { return Find(&MaterialLook::piece, piece); }

}  // namespace content
