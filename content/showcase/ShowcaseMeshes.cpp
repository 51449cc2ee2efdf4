/*
 * Makes the showcase's models in code, by appending tinted basic shapes into one mesh for each
 * model. Each public function hands Mesh::Cached a key and a builder, so anything that changes the
 * shape has to be part of the key, as the house style and the meadow's size and colours are.
 * Models stand on y = 0 with their fronts toward -z, where the camera is; the coin is centred on
 * its own middle instead. Litter gets a last pass that trims its triangles.
 */
#include "content/showcase/ShowcaseMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Look.h"

namespace content {

namespace {

using engine::Mesh;
using glm::mat4;
using glm::vec3;
using glm::vec4;

// A roof: a triangular prism along x, `w` wide (x), `d` deep (z), `h` high.
Mesh Roof(float w, float d, float h) {
    Mesh m;
    float x = w * 0.5f, z = d * 0.5f;
    // Corners 0 to 2 are the left end and 3 to 5 the right; 2 and 5 are the ridge.
    vec3 p[6] = {{-x, 0, -z}, {-x, 0, z}, {-x, h, 0}, {x, 0, -z}, {x, 0, z}, {x, h, 0}};
    auto tri = [&](int a, int b, int c) {
        // Each triangle adds its own three vertices and shares none, so neighbouring faces can
        // keep separate normals and the edges stay sharp.
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {p[a], p[b], p[c]});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    // Wound outward (checked against the prism's centre below).
    tri(0, 2, 1);
    // With the two ends, two slopes and the underside, the last three made of two triangles each,
    // there are eight triangles in all.
    tri(3, 4, 5);
    tri(0, 3, 5), tri(0, 5, 2);
    tri(1, 2, 5), tri(1, 5, 4);
    tri(0, 1, 4), tri(0, 4, 3);
    // A point inside the prism. As the shape is convex, each face's outward side points away from
    // it.
    vec3 centre(0, h / 3.0f, 0);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // A negative result means the face looks inward, and swapping two corners turns it round.
        // The underside triangle 0, 1, 4 is one: its normal points up while the face lies below
        // the centre, so it is flipped to face down.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0.0f)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    m.MakeFaceted();
    return m;
}

// The window looks toward -z, with its position on the wall's surface. Each part stands out
// further than the last, the frame by 0.02, the glass 0.05, the bar 0.065 and the sill 0.13, so no
// two fronts share a plane.
void Window(Mesh& m, vec3 at, vec4 glass) {
    m.Append(*Mesh::Box({0.78f, 0.78f, 0.06f}), At(at + vec3(0, 0, 0.01f)), Hex(0xFFFFFF));
    m.Append(*Mesh::Box({0.6f, 0.6f, 0.06f}), At(at + vec3(0, 0, -0.02f)), glass);
    m.Append(*Mesh::Box({0.06f, 0.58f, 0.07f}), At(at + vec3(0, 0, -0.03f)), Hex(0xFFFFFF));
    m.Append(*Mesh::Box({0.86f, 0.08f, 0.16f}), At(at + vec3(0, -0.42f, -0.05f)), Hex(0xFFFFFF));
}

}  // namespace

engine::MeshHandle ShowcaseMeshes::House(HouseStyle style) {
    // The style is part of the key; without it the first house built would stand in for the
    // others.
    return Mesh::Cached("showcase.house." + std::to_string(static_cast<int>(style)), [style] {
        Mesh m;
        const vec4 glass = Hex(0x8FDcff);
        const vec4 stone = Hex(0xB9B3C9);
        if (style == HouseStyle::Cottage) {
            const float w = 3.4f, h = 2.4f, d = 3.0f;
            m.Append(*Mesh::Box({w + 0.2f, 0.3f, d + 0.2f}), At({0, 0.15f, 0}), stone);
            m.Append(*Mesh::Box({w, h, d}), At({0, h * 0.5f, 0}), Hex(0xFFF1DC));
            // The roof's origin is at its base, so it sits at the wall height h, while boxes are
            // centred and go at half their height. The added 0.5 and 0.6 make eaves of 0.25 and
            // 0.3.
            m.Append(Roof(w + 0.5f, d + 0.6f, 1.5f), At({0, h, 0}), Hex(0xF0545C));
            // The chimney spans y from 2.9 to 3.9. Its foot is hidden inside the roof and its top
            // is level with the ridge. The smoke in BuildEffects is placed by this height.
            m.Append(*Mesh::Box({0.5f, 1.0f, 0.5f}), At({0.9f, h + 1.0f, 0.4f}), Hex(0xC9786A));
            m.Append(*Mesh::RoundedBox({0.8f, 1.4f, 0.12f}, 0.06f), At({-0.55f, 0.85f, -d * 0.5f}), Hex(0x9A5B34));
            m.Append(*Mesh::Sphere(0.05f, 8, 5), At({-0.3f, 0.85f, -d * 0.5f - 0.08f}), Hex(0xFFD54A));
            Window(m, {0.85f, 1.45f, -d * 0.5f}, glass);
            Window(m, {-w * 0.5f, 1.45f, 0.3f}, glass);
            m.Append(*Mesh::Box({1.2f, 0.1f, 0.8f}), At({-0.55f, 0.05f, -d * 0.5f - 0.45f}), stone);
        } else if (style == HouseStyle::Tall) {
            const float w = 2.8f, h = 4.2f, d = 2.8f;
            m.Append(*Mesh::Box({w + 0.2f, 0.3f, d + 0.2f}), At({0, 0.15f, 0}), stone);
            m.Append(*Mesh::Box({w, h, d}), At({0, h * 0.5f, 0}), Hex(0xFFC9A8));
            m.Append(*Mesh::Box({w + 0.16f, 0.16f, d + 0.16f}), At({0, 2.1f, 0}), Hex(0xFFFFFF));
            // Turned by 90 degrees so that the gable faces the street. The square footprint lets
            // the turned roof still fit the walls.
            m.Append(Roof(w + 0.5f, d + 0.5f, 1.3f), At({0, h, 0}, {0, 90, 0}), Hex(0x4E9BEA));
            m.Append(*Mesh::RoundedBox({0.8f, 1.4f, 0.12f}, 0.06f), At({0, 0.85f, -d * 0.5f}), Hex(0x3E7CB1));
            Window(m, {-0.75f, 3.1f, -d * 0.5f}, glass);
            Window(m, {0.75f, 3.1f, -d * 0.5f}, glass);
            Window(m, {-0.9f, 1.3f, -d * 0.5f}, glass);
            m.Append(*Mesh::Box({1.0f, 0.08f, 0.5f}), At({0.0f, 1.75f, -d * 0.5f - 0.25f}), Hex(0xFFFFFF));
        } else {
            const float w = 4.2f, h = 2.8f, d = 3.0f;
            m.Append(*Mesh::Box({w + 0.2f, 0.3f, d + 0.2f}), At({0, 0.15f, 0}), stone);
            m.Append(*Mesh::Box({w, h, d}), At({0, h * 0.5f, 0}), Hex(0xFFF6E8));
            m.Append(*Mesh::Box({w + 0.3f, 0.3f, d + 0.3f}), At({0, h + 0.15f, 0}), Hex(0x7BD389));
            // A striped awning over the shop window.
            for (int i = 0; i < 7; ++i) {
                // Stripe centres run from -1.8 to 1.8 in steps of 0.6. Even stripes are coral and
                // odd ones white, so both ends are coral. The tilt below lowers the outer edge.
                float x = -w * 0.5f + 0.3f + i * (w - 0.6f) / 6.0f;
                m.Append(*Mesh::Box({(w - 0.6f) / 7.0f + 0.01f, 0.08f, 1.0f}),
                         At({x, 2.25f, -d * 0.5f - 0.45f}, {-22, 0, 0}), i % 2 ? Hex(0xFFFFFF) : Hex(0xFF6F61));
            }
            m.Append(*Mesh::Box({2.4f, 1.2f, 0.06f}), At({-0.6f, 1.2f, -d * 0.5f - 0.02f}), glass);
            m.Append(*Mesh::Box({2.56f, 0.1f, 0.14f}), At({-0.6f, 0.56f, -d * 0.5f - 0.05f}), Hex(0xFFFFFF));
            m.Append(*Mesh::RoundedBox({0.8f, 1.5f, 0.12f}, 0.06f), At({1.35f, 0.9f, -d * 0.5f}), Hex(0x2F9E8F));
            m.Append(*Mesh::RoundedBox({1.8f, 0.5f, 0.12f}, 0.08f), At({0, h + 0.6f, -d * 0.5f + 0.2f}), Hex(0xFFC83D));
        }
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::RoundTree() {
    return Mesh::Cached("showcase.tree.round", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.16f, 1.3f, 7), At({0, 0.65f, 0}), Hex(0x9C6B45));
        // The crown's lowest point is at 1.0 and the trunk ends at 1.3, so the trunk reaches into
        // the leaves with no gap.
        m.Append(*Mesh::Icosphere(0.95f, 1), At({0, 1.95f, 0}), Hex(0x55C75A));
        m.Append(*Mesh::Icosphere(0.65f, 1), At({0.55f, 1.6f, -0.2f}), Hex(0x4DB954));
        m.Append(*Mesh::Icosphere(0.6f, 1), At({-0.5f, 1.55f, 0.25f}), Hex(0x62D163));
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::PineTree() {
    return Mesh::Cached("showcase.tree.pine", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.14f, 0.9f, 6), At({0, 0.45f, 0}), Hex(0x8A5A3B));
        // The cones are collected apart so that only they are faceted and the trunk keeps its own
        // normals. Each tier is turned 20 degrees further, which keeps their edges from lining up.
        Mesh tiers;
        tiers.Append(*Mesh::Cone(0.95f, 1.3f, 7), At({0, 1.35f, 0}), Hex(0x2FAF6B));
        tiers.Append(*Mesh::Cone(0.75f, 1.1f, 7), At({0, 2.0f, 0}, {0, 20, 0}), Hex(0x35BE74));
        tiers.Append(*Mesh::Cone(0.52f, 0.9f, 7), At({0, 2.6f, 0}, {0, 40, 0}), Hex(0x3ccb7e));
        tiers.MakeFaceted();
        m.Append(tiers);
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Bush() {
    return Mesh::Cached("showcase.bush", [] {
        Mesh m;
        m.Append(*Mesh::Icosphere(0.5f, 1), At({0, 0.35f, 0}), Hex(0x4CC35A));
        m.Append(*Mesh::Icosphere(0.38f, 1), At({0.45f, 0.28f, 0.1f}), Hex(0x5ED16A));
        m.Append(*Mesh::Icosphere(0.34f, 1), At({-0.42f, 0.25f, -0.05f}), Hex(0x43B552));
        m.Append(*Mesh::Sphere(0.07f, 6, 4), At({0.2f, 0.72f, -0.3f}), Hex(0xFF6FB5));
        m.Append(*Mesh::Sphere(0.07f, 6, 4), At({-0.3f, 0.5f, -0.32f}), Hex(0xFFE066));
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Rock() {
    return Mesh::Cached("showcase.rock", [] {
        Mesh m;
        // The squashed stone is about 0.3 high either way from y = 0.2, so its bottom sinks into
        // the ground and shows no gap on the grass.
        m.Append(*Mesh::Icosphere(0.5f, 0), At({0, 0.2f, 0}, {10, 30, 0}, {1.2f, 0.6f, 0.9f}), Hex(0xB8B5C8));
        m.Append(*Mesh::Icosphere(0.3f, 0), At({0.45f, 0.1f, 0.1f}, {0, 10, 20}, {1.0f, 0.7f, 1.0f}), Hex(0xA7A3BA));
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Lamp() {
    return Mesh::Cached("showcase.lamp", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.16f, 0.2f, 8), At({0, 0.1f, 0}), Hex(0x3D4A6B));
        m.Append(*Mesh::Cylinder(0.06f, 2.6f, 8), At({0, 1.4f, 0}), Hex(0x3D4A6B));
        m.Append(*Mesh::Cone(0.26f, 0.22f, 8), At({0, 2.9f, 0}), Hex(0x3D4A6B));
        // The globe's lower end, at 2.55, encloses the top of the pole at 2.7.
        m.Append(*Mesh::Sphere(0.17f, 10, 6), At({0, 2.72f, 0}), Hex(0xFFF2B0));
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Bench() {
    return Mesh::Cached("showcase.bench", [] {
        Mesh m;
        // Slats 0.14 wide at steps of 0.16 leave gaps of 0.02 between them.
        for (int i = 0; i < 3; ++i)
            m.Append(*Mesh::Box({1.6f, 0.06f, 0.14f}), At({0, 0.45f, -0.16f + i * 0.16f}), Hex(0xD98E4A));
        for (int i = 0; i < 2; ++i)
            m.Append(*Mesh::Box({1.6f, 0.12f, 0.05f}), At({0, 0.68f + i * 0.17f, 0.24f}, {-10, 0, 0}), Hex(0xD98E4A));
        for (float x : {-0.65f, 0.65f}) {
            m.Append(*Mesh::Box({0.07f, 0.45f, 0.4f}), At({x, 0.22f, 0}), Hex(0x3D4A6B));
            m.Append(*Mesh::Box({0.07f, 0.5f, 0.07f}), At({x, 0.7f, 0.26f}, {-10, 0, 0}), Hex(0x3D4A6B));
        }
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::FenceSection() {
    return Mesh::Cached("showcase.fence", [] {
        Mesh m;
        // Posts stand at both ends and the middle. Sections set 2 apart, as in BuildTown, have
        // their end posts on the same spot and read as one fence.
        for (float x : {-1.0f, 0.0f, 1.0f}) m.Append(*Mesh::Box({0.12f, 0.8f, 0.12f}), At({x, 0.4f, 0}), Hex(0xFFFFFF));
        for (float y : {0.3f, 0.6f}) m.Append(*Mesh::Box({2.0f, 0.1f, 0.05f}), At({0, y, -0.04f}), Hex(0xF4F1FA));
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Bridge() {
    return Mesh::Cached("showcase.bridge", [] {
        Mesh m;
        // Eleven planks 0.42 wide at steps of 0.455 leave narrow gaps and cover about 5 units, so
        // the deck rests on both banks of the 4 wide river. The turn cycles through -1.5, 0 and
        // 1.5 degrees for a hand-laid look.
        for (int i = 0; i < 11; ++i)
            m.Append(*Mesh::Box({0.42f, 0.12f, 2.0f}),
                     At({-2.5f + 0.25f + i * 0.455f, 0.06f, 0}, {0, (i % 3 - 1) * 1.5f, 0}),
                     i % 2 ? Hex(0xC98B52) : Hex(0xD99A5E));
        // The rails are 1.0 to each side of the middle; the walker's bridge limits in BuildHud are
        // set to stay just inside them.
        for (float z : {-1.0f, 1.0f}) {
            m.Append(*Mesh::Box({5.2f, 0.12f, 0.12f}), At({0, 0.75f, z}), Hex(0xB5773F));
            for (int i = 0; i < 5; ++i)
                m.Append(*Mesh::Box({0.14f, 0.75f, 0.14f}), At({-2.5f + i * 1.25f, 0.4f, z}), Hex(0xA96B36));
        }
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Flower() {
    return Mesh::Cached("showcase.flower", [] {
        Mesh m;
        m.Append(*Mesh::Cylinder(0.02f, 0.3f, 3), At({0, 0.15f, 0}), Hex(0x3BAA4A));
        m.Append(*Mesh::Cylinder(0.13f, 0.03f, 6), At({0, 0.31f, 0}), Hex(0xFFFFFF));
        m.Append(*Mesh::Cylinder(0.05f, 0.05f, 6), At({0, 0.32f, 0}), Hex(0xFFC83D));
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Meadow(float sizeX, float sizeZ) {
    return Meadow(sizeX, sizeZ, 0x8FDB5E, 0x7ACF55, 0x9FE36B);
}

engine::MeshHandle ShowcaseMeshes::Meadow(float sizeX, float sizeZ, unsigned base, unsigned dark, unsigned light) {
    // Size and colours all go into the key, so the two banks, which differ in width, get separate
    // meshes.
    const std::string key = "showcase.meadow." + std::to_string(sizeX) + "x" + std::to_string(sizeZ) + "." +
                            std::to_string(base) + "." + std::to_string(dark) + "." + std::to_string(light);
    return Mesh::Cached(key, [sizeX, sizeZ, base, dark, light] {
        Mesh m;
        // The grid has 25 by 25 points whatever the size, so a larger meadow has coarser colour
        // patches: at 70 by 110 a cell is about 2.9 by 4.6.
        const int cells = 24;
        const vec4 a = Hex(base), b = Hex(dark), c = Hex(light);
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x) {
                float u = float(x) / cells, v = float(z) / cells;
                vec3 p((u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ);
                m.positions.push_back(p);
                m.normals.push_back({0, 1, 0});
                m.uvs.push_back({u, v});
                // Two slow waves make soft patches of lighter and darker grass.
                float n = std::sin(p.x * 0.35f + std::sin(p.z * 0.21f) * 2.0f) * std::cos(p.z * 0.29f - p.x * 0.11f);
                // n stays within -1 to 1, so the mix never overshoots: 0.5 is halfway to the light
                // colour and -0.5 halfway to the dark one.
                m.colors.push_back(n > 0 ? glm::mix(a, c, n) : glm::mix(a, b, -n));
            }
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                // A row holds cells + 1 points, so i + 25 is the neighbour one row further along
                // z. The first cell gives 0, 25, 26 and 0, 26, 1, both wound to face up.
                uint32_t i = z * (cells + 1) + x;
                m.indices.insert(m.indices.end(), {i, i + cells + 1, i + cells + 2, i, i + cells + 2, i + 1});
            }
        return m;
    });
}

// Litter is drawn by the thousand, and a software renderer pays for every
// triangle on one thread, so each piece keeps to about fifteen: faceted
// prisms and blocks (which is also the look), without the faces that lie on
// the ground.
engine::MeshHandle ShowcaseMeshes::LitterMesh(Litter kind) {
    return Mesh::Cached("showcase.litter." + std::to_string(static_cast<int>(kind)), [kind] {
        Mesh m;
        switch (kind) {
            case Litter::Can: {
                // The can lies on one flat side: a five-sided prism of radius 0.1 has its sides
                // 0.1 * cos(36) = 0.081 from the axis, which is the height used. A new radius
                // needs a new height, or the can floats or sinks.
                m.Append(*Mesh::Prism(0.1f, 0.28f, 5), At({0, 0.081f, 0}, {90, 30, 0}), Hex(0xF0433A));
                // Silver ends: the cap faces are the ones along the can's axis.
                vec3 axis = vec3(At({0, 0, 0}, {90, 30, 0}) * vec4(0, 1, 0, 0));
                // The axis is turned with w = 0, so it takes the can's rotation but no
                // translation.
                TintEnds(m, 0, axis, Hex(0xD5DBE6));
                break;
            }
            case Litter::Bottle:
                // The same resting rule as the can: 0.09 * cos(36) = 0.073.
                m.Append(*Mesh::Prism(0.09f, 0.3f, 5), At({0, 0.073f, 0}, {90, -40, 0}), Hex(0x6FD3FF));
                // The cap's centre is 0.2 along the bottle's axis, half the body plus half the
                // cap, so it begins where the body ends.
                m.Append(*Mesh::Prism(0.04f, 0.1f, 4, false), At({-0.13f, 0.073f, 0.155f}, {90, -40, 0}),
                         Hex(0x1E6FD9));
                break;
            case Litter::Bag:
                m.Append(*Mesh::Icosphere(0.26f, 0), At({0, 0.2f, 0}, {0, 0, 0}, {1.0f, 0.8f, 1.0f}), Hex(0x4A5568));
                m.Append(*Mesh::Cone(0.08f, 0.16f, 3), At({0, 0.44f, 0}), Hex(0xFFC83D));
                break;
            case Litter::Box: {
                m.Append(*Mesh::Box({0.36f, 0.28f, 0.3f}), At({0, 0.14f, 0}, {0, 20, 0}), Hex(0xD9A066));
                // A lighter lid, so the box reads as cardboard from above.
                TintTops(m, Hex(0xEDC48F));
                break;
            }
            case Litter::Banana: {
                // Two short pieces at -22 and 22 degrees on a circle of radius 0.2 suggest the
                // bend. Taking 0.2 off z brings the arc back to the origin, with the pieces at x =
                // -0.075 and 0.075.
                for (int i = 0; i < 2; ++i) {
                    float a = glm::radians(-22.0f + i * 44.0f);
                    m.Append(*Mesh::Prism(0.05f, 0.2f, 4, false),
                             At({std::sin(a) * 0.2f, 0.05f, std::cos(a) * 0.2f - 0.2f}, {90, glm::degrees(a) + 90, 45}),
                             Hex(0xFFD93B));
                }
                break;
            }
            // Any other value gives an empty mesh.
            default: break;
        }
        // Runs before the faceting, so that works only on the faces that are kept.
        DropFacesOnGround(m);
        m.MakeFaceted();
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Blob() {
    return Mesh::Cached("showcase.blob", [] {
        // A flat disc, dark in the middle and clear at the rim: a soft contact
        // shadow for small things that skip the sun's shadow map.
        Mesh m;
        const int n = 6;
        m.positions.push_back({0, 0, 0});
        m.normals.push_back({0, 1, 0});
        m.colors.push_back({0, 0, 0, 1});
        // The rim has radius 1, so the size of the shadow comes from the scale it is drawn with.
        // The fade comes from blending alpha 1 at the centre to 0 here.
        for (int i = 0; i < n; ++i) {
            float a = glm::two_pi<float>() * i / n;
            m.positions.push_back({std::sin(a), 0, std::cos(a)});
            m.normals.push_back({0, 1, 0});
            m.colors.push_back({0, 0, 0, 0});
        }
        // A fan around the centre. The remainder closes it: the last triangle is 0, 6, 1.
        for (int i = 0; i < n; ++i) m.indices.insert(m.indices.end(), {0u, 1u + i, 1u + (i + 1) % n});
        return m;
    });
}

engine::MeshHandle ShowcaseMeshes::Coin() {
    return Mesh::Cached("showcase.coin", [] {
        Mesh m;
        // The discs are turned to stand on edge, facing along z. The inner one is 0.02 thicker, so
        // it stands out 0.01 on both faces and its colour isn't lost in the outer disc.
        m.Append(*Mesh::Cylinder(0.3f, 0.07f, 12), At({0, 0, 0}, {90, 0, 0}), Hex(0xFFC83D));
        m.Append(*Mesh::Cylinder(0.2f, 0.09f, 12), At({0, 0, 0}, {90, 0, 0}), Hex(0xFFE27A));
        return m;
    });
}

}  // namespace content
