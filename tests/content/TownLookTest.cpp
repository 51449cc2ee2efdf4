// The town as the camera sees it up close: no two flat faces of different
// colours lie in one plane (they flicker in stripes as the camera moves), no
// flower stands inside a pad or a machine, and the character is kept off the
// conveyor belts instead of walking through them at hip height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "content/Look.h"
#include "content/Town.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/player/PlayerController.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// An upward flat triangle of the scene, in world space.
struct FlatFace {
    glm::vec2 a, b, c;  // x and z
    float y;
    glm::vec4 color;
    const engine::GameObject* owner;
};

std::vector<FlatFace> FlatFaces(engine::World& world) {
    std::vector<FlatFace> faces;
    for (auto* r : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!r->mesh || r->material.transparent) continue;
        const engine::Mesh& m = *r->mesh;
        const glm::mat4& toWorld = r->transform().localToWorldMatrix();
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            glm::vec3 p[3];
            glm::vec4 color(0.0f);
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = m.indices[t + k];
                p[k] = glm::vec3(toWorld * glm::vec4(m.positions[v], 1.0f));
                color += m.colors.empty() ? glm::vec4(1.0f) : m.colors[v];
            }
            glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
            const float area = glm::length(n);
            if (area < 1e-5f || n.y / area < 0.999f) continue;
            faces.push_back({{p[0].x, p[0].z},
                             {p[1].x, p[1].z},
                             {p[2].x, p[2].z},
                             (p[0].y + p[1].y + p[2].y) / 3.0f,
                             color / 3.0f * r->material.baseColor,
                             &r->gameObject()});
        }
    }
    return faces;
}

// Two triangles of the ground plane overlap by more than a sliver: no edge
// direction of either separates them (with a millimetre to spare).
bool Overlap(const FlatFace& f, const FlatFace& g) {
    const glm::vec2 tf[3] = {f.a, f.b, f.c}, tg[3] = {g.a, g.b, g.c};
    for (const glm::vec2* tri : {tf, tg})
        for (int e = 0; e < 3; ++e) {
            glm::vec2 d = tri[(e + 1) % 3] - tri[e];
            glm::vec2 axis = glm::normalize(glm::vec2(-d.y, d.x));
            float fMin = 1e9f, fMax = -1e9f, gMin = 1e9f, gMax = -1e9f;
            for (int k = 0; k < 3; ++k) {
                fMin = std::min(fMin, glm::dot(axis, tf[k]));
                fMax = std::max(fMax, glm::dot(axis, tf[k]));
                gMin = std::min(gMin, glm::dot(axis, tg[k]));
                gMax = std::max(gMax, glm::dot(axis, tg[k]));
            }
            if (fMax < gMin + 0.001f || gMax < fMin + 0.001f) return false;
        }
    return true;
}

TEST(TownLook, NoTwoColoursShareAFlatPlane) {
    SceneFixture s;
    content::BuildPlayScene(s.world);
    s.Frame();
    const std::vector<FlatFace> faces = FlatFaces(s.world);
    ASSERT_GT(faces.size(), 1000u);

    // Faces filed by height (4 mm slices) and by metre squares of the ground.
    constexpr float kSlice = 0.004f, kMinGap = 0.003f;  // metres
    std::map<std::tuple<int, int, int>, std::vector<int>> cells;
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        const FlatFace& f = faces[static_cast<size_t>(i)];
        glm::vec2 lo = glm::min(f.a, glm::min(f.b, f.c)), hi = glm::max(f.a, glm::max(f.b, f.c));
        const int slice = static_cast<int>(std::floor(f.y / kSlice));
        for (int x = static_cast<int>(std::floor(lo.x)); x <= static_cast<int>(std::floor(hi.x)); ++x)
            for (int z = static_cast<int>(std::floor(lo.y)); z <= static_cast<int>(std::floor(hi.y)); ++z)
                cells[{slice, x, z}].push_back(i);
    }
    std::vector<std::string> clashes;
    std::map<std::pair<int, int>, bool> seen;
    for (const auto& [key, list] : cells) {
        auto [slice, x, z] = key;
        for (int ds : {0, 1}) {
            auto other = cells.find({slice + ds, x, z});
            if (other == cells.end()) continue;
            for (int i : list)
                for (int j : other->second) {
                    if (ds == 0 && j <= i) continue;
                    const FlatFace &f = faces[static_cast<size_t>(i)], &g = faces[static_cast<size_t>(j)];
                    if (std::abs(f.y - g.y) >= kMinGap) continue;
                    const glm::vec4 d = glm::abs(f.color - g.color);
                    if (std::max({d.x, d.y, d.z}) < 0.02f) continue;  // one colour: nothing to see
                    if (!Overlap(f, g) || seen[{std::min(i, j), std::max(i, j)}]) continue;
                    seen[{std::min(i, j), std::max(i, j)}] = true;
                    std::string what = f.owner->name + " / " + g.owner->name + " at y " + std::to_string(f.y) +
                                       " near (" + std::to_string(f.a.x) + ", " + std::to_string(f.a.y) + ")";
                    bool known = false;
                    for (const std::string& c : clashes)
                        known = known || c.starts_with(f.owner->name + " / " + g.owner->name);
                    if (!known && clashes.size() < 30) clashes.push_back(what);
                }
        }
    }
    EXPECT_TRUE(clashes.empty()) << [&] {
        std::string all;
        for (const std::string& c : clashes) all += "\n  " + c;
        return "flat faces of different colours within " + std::to_string(kMinGap) + " m of each other:" + all;
    }();
}

}  // namespace

namespace {

// A flower that shows stands clear of every pad, machine and prop, shown or
// still hidden (trees, bushes, trash and the ground it grows from aside).
TEST(TownLook, NoFlowerGrowsThroughAPiece) {
    SceneFixture s;
    content::BuildPlayScene(s.world);
    s.Frame();
    std::vector<content::WorldBox> pieces;
    std::vector<std::string> names;
    int flowers = 0;
    for (auto* r : s.world.FindObjectsOfType<engine::MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name;
        if (name == "Flower" || name == "Tree" || name == "Bush" || name == "Trash") continue;
        const content::WorldBox b = content::BoundsInWorld(*r);
        if (b.hi.x - b.lo.x < 12.0f && b.hi.z - b.lo.z < 12.0f && b.hi.y > 0.03f) {
            pieces.push_back(b);
            names.push_back(name);
        }
    }
    std::vector<std::string> through;
    for (auto* r : s.world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (r->gameObject().name != "Flower") continue;
        ++flowers;
        const content::WorldBox fb = content::BoundsInWorld(*r);
        for (size_t i = 0; i < pieces.size(); ++i)
            if (fb.Meets(pieces[i]) && through.size() < 10)
                through.push_back(names[i] + " at (" + std::to_string(fb.lo.x) + ", " + std::to_string(fb.lo.z) + ")");
    }
    EXPECT_GT(flowers, 100) << "the meadows keep their flowers";
    EXPECT_TRUE(through.empty()) << [&] {
        std::string all;
        for (const std::string& t : through) all += "\n  " + t;
        return "flowers through:" + all;
    }();
}

}  // namespace

namespace {

// The belts that run bags to the shredder and the burner cross the ways the
// character walks: they run overhead, so the character, in its tallest hat,
// walks under them instead of through them at hip height.
TEST(TownLook, TheCharacterWalksUnderTheShreddersBelts) {
    SceneFixture s;
    content::BuildPlayScene(s.world);
    s.Frame();
    engine::Transform* body = game::PlayerController::Instance->PlayerTransform();
    float top = 0.0f;
    for (auto* r : s.world.FindObjectsOfType<engine::MeshRenderer>(true))
        for (const engine::Transform* t = &r->transform(); t; t = t->parent())
            if (t == body) {
                top = std::max(top, content::BoundsInWorld(*r).hi.y - body->position().y);
                break;
            }
    ASSERT_GT(top, 1.5f);
    int belts = 0;
    for (auto* r : s.world.FindObjectsOfType<engine::MeshRenderer>(true)) {
        const engine::Transform* parent = r->transform().parent();
        if (r->gameObject().name != "Conveyor" || !parent) continue;
        const std::string& machine = parent->gameObject().name;
        if (!machine.starts_with("CoinMachine") && !machine.starts_with("BurnMachine")) continue;
        ++belts;
        // Under the belt, between the legs at its ends, nothing hangs lower
        // than the top of the character's head.
        const engine::Mesh& m = *r->mesh;
        const float half = (m.boundsMax().x - m.boundsMin().x) * 0.5f;
        float lowest = 1e9f;
        for (const glm::vec3& p : m.positions)
            if (std::abs(p.x) < half - 0.4f) lowest = std::min(lowest, p.y);
        EXPECT_GT(lowest, top + 0.1f) << machine;
    }
    EXPECT_GE(belts, 2) << "the first coin machine and the burn machine";
}

}  // namespace
