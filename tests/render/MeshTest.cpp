// The procedural shapes and the render list: shapes are closed where they
// should be and face outward (a wrong winding makes the renderer cull the
// visible side), copies share one cached mesh, fill rings sweep the way a
// clock hand does, and renderers leave the list when they stop drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderList.h"

namespace {

using engine::Mesh;
using engine::MeshHandle;

// Six times the signed volume: positive when every triangle faces outward.
double SignedVolume(const Mesh& m) {
    double v = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        glm::dvec3 a(m.positions[m.indices[t]]), b(m.positions[m.indices[t + 1]]), c(m.positions[m.indices[t + 2]]);
        v += glm::dot(a, glm::cross(b, c));
    }
    return v / 6.0;
}

struct Shape {
    std::string name;
    std::function<MeshHandle()> make;
    double volume;  // of the ideal shape; faceted ones come out a little smaller
};

TEST(Mesh, ClosedShapesFaceOutwardAndEncloseTheirVolume) {
    const double pi = 3.14159265358979;
    const Shape shapes[] = {
        {"box",
         [] {
             return Mesh::Box({1, 2, 3});
         },
         6.0},
        {"rounded box",
         [] {
             return Mesh::RoundedBox({1, 1, 1}, 0.2f, 3);
         },
         1.0 - (8 - 4.0 / 3 * pi) * 0.008 - 12 * (0.04 - pi * 0.01) * 0.6},
        {"sphere", [] { return Mesh::Sphere(1.0f, 32, 16); }, 4.0 / 3 * pi},
        {"icosphere", [] { return Mesh::Icosphere(1.0f, 2); }, 4.0 / 3 * pi},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 32); }, pi * 0.25 * 2},
        {"prism", [] { return Mesh::Prism(0.5f, 2.0f, 32); }, pi * 0.25 * 2},
        {"cone", [] { return Mesh::Cone(0.5f, 3.0f, 32); }, pi * 0.25 * 3 / 3},
        {"capsule", [] { return Mesh::Capsule(0.5f, 3.0f, 32); }, pi * 0.25 * 2 + 4.0 / 3 * pi * 0.125},
        {"torus", [] { return Mesh::Torus(1.0f, 0.25f, 48, 24); }, 2 * pi * pi * 1.0 * 0.0625},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        MeshHandle m = s.make();
        ASSERT_GT(m->triangleCount(), 0u);
        EXPECT_EQ(m->normals.size(), m->positions.size());
        double v = SignedVolume(*m);
        EXPECT_GT(v, 0.0) << "triangles face inward";
        EXPECT_NEAR(v, s.volume, s.volume * 0.06);
    }
}

TEST(Mesh, CopiesShareOneCachedMeshAndDifferentNumbersDoNot) {
    MeshHandle a = Mesh::Box({0.3f, 0.3f, 0.3f});
    MeshHandle b = Mesh::Box({0.3f, 0.3f, 0.3f});
    MeshHandle c = Mesh::Box({0.3f, 0.3f, 0.31f});
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_NE(a->id(), c->id());
    EXPECT_NE(a->id(), 0u);
}

TEST(Mesh, FillRingSweepsClockwiseFromForwardAndFacesUp) {
    // A quarter from 0 degrees: from +z toward +x, nothing on the -x side.
    MeshHandle quarter = Mesh::RingSegment(1.0f, 2.0f, 0.0f, 90.0f, 64);
    for (const glm::vec3& p : quarter->positions) {
        EXPECT_GE(p.x, -1e-4f);
        EXPECT_GE(p.z, -1e-4f);
        float r = glm::length(glm::vec2(p.x, p.z));
        EXPECT_GE(r, 1.0f - 1e-4f);
        EXPECT_LE(r, 2.0f + 1e-4f);
    }
    const Mesh& m = *quarter;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        glm::vec3 n = glm::cross(m.positions[m.indices[t + 1]] - m.positions[m.indices[t]],
                                 m.positions[m.indices[t + 2]] - m.positions[m.indices[t]]);
        EXPECT_GT(n.y, 0.0f);
    }
    // A fill that grows in tiny steps shares meshes a degree apart.
    EXPECT_EQ(Mesh::RingSegment(1.0f, 2.0f, 0.0f, 45.1f).get(), Mesh::RingSegment(1.0f, 2.0f, 0.0f, 44.9f).get());
}

TEST(Mesh, AppendMovesTintsAndKeepsMirroredPartsOutward) {
    Mesh m;
    m.Append(*Mesh::Box(glm::vec3(1.0f)), glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)), {1, 0, 0, 1});
    EXPECT_GT(SignedVolume(m), 0.0) << "a mirrored part turned inside out";
    ASSERT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.colors[0], glm::vec4(1, 0, 0, 1));
}

TEST(RenderList, RenderersLeaveWhenDisabledHiddenOrDestroyed) {
    engine::World world;
    auto& list = world.GetSystem<engine::RenderList>();
    auto& a = world.CreateGameObject("a");
    auto& ra = a.AddComponent<engine::MeshRenderer>(Mesh::Box(), engine::Material{});
    auto& b = world.CreateGameObject("b");
    b.AddComponent<engine::MeshRenderer>(Mesh::Box(), engine::Material{});
    auto& c = world.CreateGameObject("c");
    c.AddComponent<engine::MeshRenderer>(Mesh::Box(), engine::Material{});
    EXPECT_EQ(list.renderers().size(), 3u);

    ra.SetEnabled(false);
    EXPECT_EQ(list.renderers().size(), 2u);
    b.SetActive(false);
    EXPECT_EQ(list.renderers().size(), 1u);
    world.Destroy(&c);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(list.renderers().empty());

    ra.SetEnabled(true);
    b.SetActive(true);
    ASSERT_EQ(list.renderers().size(), 2u);
    for (engine::MeshRenderer* r : list.renderers()) EXPECT_TRUE(r->isActiveAndEnabled());
}

}  // namespace
