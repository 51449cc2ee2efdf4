// Triangle meshes as plain CPU data, and the procedural shapes the town is
// built from. Shapes are cached by a key made of the shape and its numbers, so
// two thousand copies of one share a single mesh and the renderer uploads it
// once. A shared mesh is immutable: build a new one to change it.
//
// Conventions: metres, y up, +z forward; shapes are centred on the origin
// (cylinders, cones and capsules stand along y); flat shapes (plane, ring
// segment) lie on the xz plane facing +y.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Mesh;
using MeshHandle = std::shared_ptr<const Mesh>;

class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Per-vertex colour, multiplied by the material colour; empty means white.
    // Lets a house of several colours be one mesh and one draw.
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // Unique within the process once the mesh is shared (0 before); the
    // renderer keys its GPU buffers by it.
    uint32_t id() const { return _id; }
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    const glm::vec3& boundsMin() const { return _boundsMin; }
    const glm::vec3& boundsMax() const { return _boundsMax; }

    void RecalculateBounds();
    // Splits shared vertices so every triangle gets its own face normal: the
    // faceted low-poly look for rocks, tree crowns and the like.
    void MakeFaceted();
    // Adds `part` moved by `m` and tinted by `color` (fills colors as needed).
    void Append(const Mesh& part, const glm::mat4& m = glm::mat4(1.0f), const glm::vec4& color = glm::vec4(1.0f));

    // Freezes a mesh into a handle (bounds computed, id assigned). Not cached.
    static MeshHandle Share(Mesh mesh);
    // The mesh cached under `key`, built by `build` on the first call.
    static MeshHandle Cached(const std::string& key, const std::function<Mesh()>& build);
    static size_t CachedCount();

    // ---- shapes (cached) -------------------------------------------------
    static MeshHandle Box(const glm::vec3& size = glm::vec3(1.0f));
    // `radius` is clamped to half the smallest side; `segments` per quarter round.
    static MeshHandle RoundedBox(const glm::vec3& size, float radius, int segments = 3);
    static MeshHandle Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    // Faceted sphere from a subdivided icosahedron (0 = 20 faces).
    static MeshHandle Icosphere(float radius = 0.5f, int subdivisions = 1);
    static MeshHandle Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // A flat-sided cylinder for the cheapest low-poly props: `sides` faces
    // round, caps of sides - 2 triangles each; `caps` false leaves them open.
    static MeshHandle Prism(float radius = 0.5f, float height = 1.0f, int sides = 6, bool caps = true);
    // Base at y = -height/2, tip at +height/2.
    static MeshHandle Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // `height` is the whole length, caps included (at least 2 * radius).
    static MeshHandle Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static MeshHandle Plane(const glm::vec2& size = glm::vec2(1.0f), int subdivisions = 1);
    // Lies on xz around y; `radius` to the middle of the tube.
    static MeshHandle Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24, int sides = 10);
    // A flat band between two radii from `startDegrees` to `endDegrees`:
    // 0 degrees is +z and angles grow clockwise seen from above (toward +x), so
    // a fill ring grows like a clock hand. uv.x runs 0..1 along the band.
    // Angles are taken in whole degrees.
    static MeshHandle RingSegment(float innerRadius, float outerRadius, float startDegrees, float endDegrees,
                                  int segments = 48);

private:
    uint32_t _id = 0;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
};

}  // namespace engine
