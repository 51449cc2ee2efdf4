/*
 * Builds the engine's basic shapes as indexed triangle meshes and shares them between users. A
 * shape function brings its arguments into range where needed, turns them into a text key and
 * hands Cached a builder, which runs only when the key is not stored yet. Builders add vertices
 * with outward normals and join them in whatever winding is handy, so OrientToNormals has to run
 * before the mesh is used or faceted. Share then completes the arrays, computes the bounds,
 * assigns an id and freezes the mesh as const. The cache is common to all threads and guarded by
 * one mutex.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// Atomic because Share takes no lock, yet meshes finished on different threads need distinct ids.
// The first one gets 1.
std::atomic<uint32_t> g_nextId{1};

// The mutex guards the map. Nothing here erases an entry, so a cached mesh lives on even when no
// one else holds its handle.
struct Cache {
    std::mutex mutex;
    std::map<std::string, MeshHandle> meshes;
};
// A function-local static is built on first use and thread-safely, so a mesh requested during
// static initialization already finds a working cache.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Joins the shape name and its numbers, so a 1 x 2 x 0.5 box becomes "box:1:2:0.5". Four
// significant digits are kept: sizes that differ only beyond them, like 1 and 1.00004, share
// whichever mesh was built first.
std::string Key(const char* shape, std::initializer_list<float> numbers) {
    std::string key = shape;
    char buf[32];
    for (float n : numbers) {
        std::snprintf(buf, sizeof buf, ":%.4g", n);
        key += buf;
    }
    return key;
}

// Keeps the three arrays the same length, since one index addresses all of them.
void AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// The corners must go around the quad, in either direction, because it is split along the a-c
// diagonal.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// The generators below lay triangles out without minding their winding; this
// turns every triangle so it faces the way its vertex normals say, which is
// outward for every shape here. Degenerate triangles (sphere poles) stay.
void OrientToNormals(Mesh& m) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0). With upward
        // normals the dot product is negative, so b and c trade places and the face points up. A
        // degenerate triangle gives 0 and is left alone.
        if (glm::dot(face, n) < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// A grid of rows x cols vertices, row-major, joined into quads.
void GridIndices(Mesh& m, uint32_t base, int rows, int cols) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            // With 2 rows of 3 columns and base 0, the first quad is 0, 1, 4, 3. Neighbouring
            // quads share vertices, so shading runs smoothly across the grid.
            uint32_t i = base + r * cols + c;
            AddQuad(m, i, i + 1, i + cols + 1, i + cols);
        }
}

glm::mat3 NormalMatrix(const glm::mat4& m) {
    // Cofactor matrix: the inverse transpose up to a scale, without dividing
    // by the determinant (normals are normalized afterwards anyway).
    glm::vec3 a(m[0]), b(m[1]), c(m[2]);
    // Stretching x by 2 gives diag(1, 2, 2), which is proportional to the inverse transpose
    // diag(0.5, 1, 1). Using the plain matrix would tilt the normals of slanted surfaces.
    return glm::mat3(glm::cross(b, c), glm::cross(c, a), glm::cross(a, b));
}

// Points around a circle in the xz plane; angle 0 is +z, growing toward +x.
glm::vec3 Around(float radians) { return {std::sin(radians), 0.0f, std::cos(radians)}; }

}  // namespace

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        _boundsMin = _boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starts from a real vertex rather than from zero, otherwise the box of a mesh away from the
    // origin would stretch to include the origin.
    _boundsMin = _boundsMax = positions[0];
    for (const auto& p : positions) {
        _boundsMin = glm::min(_boundsMin, p);
        _boundsMax = glm::max(_boundsMax, p);
    }
}

// Gives each triangle three vertices of its own with the flat face normal, so no normal is blended
// across an edge. That normal comes from the winding, so the triangles must already face outward.
// The bounds are not touched here; Share computes them.
void Mesh::MakeFaceted() {
    Mesh out;
    // UVs and colours are carried over only when there is one per vertex. Otherwise the UVs become
    // zero and the colours end up empty.
    bool hasUv = uvs.size() == positions.size();
    bool hasColor = colors.size() == positions.size();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t v[3] = {indices[t], indices[t + 1], indices[t + 2]};
        glm::vec3 n = glm::cross(positions[v[1]] - positions[v[0]], positions[v[2]] - positions[v[0]]);
        float len = glm::length(n);
        // The length is twice the triangle's area. A sliver this thin has no usable direction and
        // would divide by almost zero, so it is dropped.
        if (len < 1e-12f) continue;
        n /= len;
        for (uint32_t i : v) {
            // Taken before the position is pushed, so it is the index of the vertex about to be
            // added.
            out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
            out.positions.push_back(positions[i]);
            out.normals.push_back(n);
            out.uvs.push_back(hasUv ? uvs[i] : glm::vec2(0.0f));
            if (hasColor) out.colors.push_back(colors[i]);
        }
    }
    positions = std::move(out.positions);
    normals = std::move(out.normals);
    uvs = std::move(out.uvs);
    colors = std::move(out.colors);
    indices = std::move(out.indices);
}

// Adds a transformed, tinted copy of `part` behind the existing geometry. `part` must be another
// mesh: the loop reads its arrays while this mesh's arrays grow. The bounds stay as they were
// until RecalculateBounds or Share runs.
void Mesh::Append(const Mesh& part, const glm::mat4& m, const glm::vec4& color) {
    // The part's indices count from its own vertex 0, so they are shifted by the number of
    // vertices here before any are added.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // Attributes are matched to positions by index. Earlier vertices that lack one get a default
    // first (white, up, zero UV), or the part's values would land on the wrong vertices.
    if (colors.size() < positions.size()) colors.resize(positions.size(), glm::vec4(1.0f));
    if (normals.size() < positions.size()) normals.resize(positions.size(), glm::vec3(0, 1, 0));
    if (uvs.size() < positions.size()) uvs.resize(positions.size(), glm::vec2(0.0f));
    glm::mat3 nm = NormalMatrix(m);
    // A mirroring transform turns triangles inside out; swap them back.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    for (size_t i = 0; i < part.positions.size(); ++i) {
        positions.push_back(glm::vec3(m * glm::vec4(part.positions[i], 1.0f)));
        glm::vec3 n = i < part.normals.size() ? nm * part.normals[i] : glm::vec3(0, 1, 0);
        float len = glm::length(n);
        // The matrix may scale the normal, so it is brought back to length 1. One that collapsed
        // to zero becomes up instead of NaN.
        normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
        uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
        colors.push_back((i < part.colors.size() ? part.colors[i] : glm::vec4(1.0f)) * color);
    }
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        uint32_t a = part.indices[t] + base, b = part.indices[t + 1] + base, c = part.indices[t + 2] + base;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

// Takes the mesh by value so it can be completed and moved into the handle. Everything that
// changes it, bounds and id included, has to happen before the last line, as the shared object is
// const. A mesh without colours keeps an empty array.
MeshHandle Mesh::Share(Mesh mesh) {
    if (mesh.normals.size() != mesh.positions.size()) mesh.normals.resize(mesh.positions.size(), glm::vec3(0, 1, 0));
    if (mesh.uvs.size() != mesh.positions.size()) mesh.uvs.resize(mesh.positions.size(), glm::vec2(0.0f));
    if (!mesh.colors.empty() && mesh.colors.size() != mesh.positions.size())
        mesh.colors.resize(mesh.positions.size(), glm::vec4(1.0f));
    mesh.RecalculateBounds();
    mesh._id = g_nextId.fetch_add(1);
    return std::make_shared<const Mesh>(std::move(mesh));
}

// Returns the stored mesh for `key` or builds and stores it. The key has to name everything the
// builder depends on, since a hit returns the stored mesh without calling `build`.
MeshHandle Mesh::Cached(const std::string& key, const std::function<Mesh()>& build) {
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        auto it = cache.meshes.find(key);
        if (it != cache.meshes.end()) return it->second;
    }
    // Built outside the lock: a builder may itself ask for cached parts.
    MeshHandle made = Share(build());
    std::lock_guard lock(cache.mutex);
    // Another thread may have stored the same key during the build. emplace then keeps the earlier
    // entry and `made` is dropped, so all callers get the same handle.
    auto [it, inserted] = cache.meshes.emplace(key, made);
    return it->second;
}

size_t Mesh::CachedCount() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    return cache.meshes.size();
}

// ---- shapes ----------------------------------------------------------------

MeshHandle Mesh::Box(const glm::vec3& size) {
    // Each face has four vertices of its own, 24 in total, because a corner shared by three faces
    // could hold only one normal and the edges would look rounded.
    return Cached(Key("box", {size.x, size.y, size.z}), [size] {
        Mesh m;
        glm::vec3 h = size * 0.5f;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) {
                glm::vec3 n(0.0f);
                n[axis] = static_cast<float>(sign);
                // The two axes that span the face, taken cyclically: for axis 1 (y), u is 2 (z)
                // and v is 0 (x).
                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                uint32_t base = static_cast<uint32_t>(m.positions.size());
                for (int k = 0; k < 4; ++k) {
                    // k = 0..3 visits (-,-), (+,-), (+,+), (-,+), the round-the-edge order AddQuad
                    // needs.
                    float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
                    float sv = (k >= 2) ? 1.0f : -1.0f;
                    glm::vec3 p(0.0f);
                    p[axis] = sign * h[axis];
                    p[u] = su * h[u];
                    p[v] = sv * h[v];
                    AddVertex(m, p, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
                }
                AddQuad(m, base, base + 1, base + 2, base + 3);
            }
        OrientToNormals(m);
        return m;
    });
}

namespace {

// A rounded box's grid coordinates along one axis: dense in the two rounded
// bands, none across the flat middle.
std::vector<float> RoundedBandCoords(float half, float inner, float radius, int segments) {
    // With half 1, inner 0.75, radius 0.25 and 2 segments this gives -1, -0.875, -0.75, 0.75,
    // 0.875, 1. The step from -0.75 to 0.75 becomes a single flat strip.
    std::vector<float> c;
    for (int k = 0; k <= segments; ++k) c.push_back(-half + radius * k / segments);
    for (int k = 0; k <= segments; ++k) c.push_back(inner + radius * k / segments);
    return c;
}

// The face of a rounded box facing `sign` along `axis`: a grid whose every
// point is pushed onto the rounded surface around the inner box. Points on a
// cube edge land on the same spot from both faces, so faces meet.
void AddRoundedBoxFace(Mesh& m, const glm::vec3& size, float radius, int segments, int axis, int sign) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 inner = h - glm::vec3(radius);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const auto cu = RoundedBandCoords(h[u], inner[u], radius, segments);
    const auto cv = RoundedBandCoords(h[v], inner[v], radius, segments);
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (float pv : cv)
        for (float pu : cu) {
            glm::vec3 p(0.0f);
            p[axis] = sign * h[axis];
            p[u] = pu;
            p[v] = pv;
            // The nearest point of the inner box; the surface lies `radius` away from it. For a
            // cube of size 2 with radius 0.25, the corner (1,1,1) has its core at 0.75 on each
            // axis and moves in to about 0.894. A point in the flat middle differs from its core
            // only along `axis` and stays where it is.
            glm::vec3 core = glm::clamp(p, -inner, inner);
            glm::vec3 d = p - core;
            float len = glm::length(d);
            glm::vec3 n = len > 1e-9f ? d / len : glm::vec3(0.0f);
            // With radius 0 the core is the point itself and leaves no direction, so the face's
            // own normal is used and the result is a sharp box.
            if (len <= 1e-9f) n[axis] = static_cast<float>(sign);
            AddVertex(m, core + n * radius, n, {pu / size[u] + 0.5f, pv / size[v] + 0.5f});
        }
    GridIndices(m, base, static_cast<int>(cv.size()), static_cast<int>(cu.size()));
}

}  // namespace

MeshHandle Mesh::RoundedBox(const glm::vec3& size, float radius, int segments) {
    // Beyond half the shortest side the inner box would have a negative size. Clamping comes
    // before the key is made, so requests that end up as the same shape share one mesh.
    radius = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
    segments = std::max(segments, 1);
    return Cached(Key("rbox", {size.x, size.y, size.z, radius, float(segments)}), [size, radius, segments] {
        Mesh m;
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2) AddRoundedBoxFace(m, size, radius, segments, axis, sign);
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    return Cached(Key("sphere", {radius, float(segments), float(rings)}), [radius, segments, rings] {
        Mesh m;
        // Rows run from the top pole to the bottom one. A pole is a whole row of vertices at one
        // spot, each with its own u, which makes half of the triangles there degenerate.
        for (int r = 0; r <= rings; ++r) {
            float phi = glm::pi<float>() * r / rings;
            // The last column repeats the first position with u = 1 instead of 0. Without it the
            // final strip would run the texture backwards from near 1 to 0.
            for (int s = 0; s <= segments; ++s) {
                float theta = glm::two_pi<float>() * s / segments;
                glm::vec3 n = Around(theta) * std::sin(phi) + glm::vec3(0, std::cos(phi), 0);
                AddVertex(m, n * radius, n, {float(s) / segments, 1.0f - float(r) / rings});
            }
        }
        GridIndices(m, 0, rings + 1, segments + 1);
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Icosphere(float radius, int subdivisions) {
    // Each pass makes four triangles of one, so 0 to 4 passes give 20 to 5120 triangles; the cap
    // keeps the mesh from exploding.
    subdivisions = std::clamp(subdivisions, 0, 4);
    return Cached(Key("ico", {radius, float(subdivisions)}), [radius, subdivisions] {
        // The golden ratio: with it the twelve points below are the corners of a regular
        // icosahedron. They are then scaled to length 1.
        const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
        std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                    {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
        std::vector<uint32_t> f = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                   4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                   6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
        for (auto& p : v) p = glm::normalize(p);
        for (int s = 0; s < subdivisions; ++s) {
            // Remembers the midpoint made for each edge during this pass, so two triangles that
            // meet at an edge use one vertex. The first pass thus adds 30 vertices to the 12, one
            // per edge.
            std::map<std::pair<uint32_t, uint32_t>, uint32_t> mids;
            auto mid = [&](uint32_t a, uint32_t b) {
                // Neighbouring triangles may walk the same edge in opposite directions; sorting
                // the pair gives both the same key.
                auto key = std::minmax(a, b);
                auto it = mids.find(key);
                if (it != mids.end()) return it->second;
                // Normalizing pushes the midpoint out onto the unit sphere; left on the flat edge,
                // it would refine the mesh without making it rounder.
                v.push_back(glm::normalize(v[a] + v[b]));
                uint32_t i = static_cast<uint32_t>(v.size() - 1);
                mids.emplace(key, i);
                return i;
            };
            std::vector<uint32_t> next;
            for (size_t i = 0; i < f.size(); i += 3) {
                uint32_t a = f[i], b = f[i + 1], c = f[i + 2];
                uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
                // Three corner triangles and the middle one replace the original.
                next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
            }
            f = std::move(next);
        }
        Mesh m;
        for (auto& p : v)
            AddVertex(m, p * radius, p, {0.5f + std::atan2(p.x, p.z) / glm::two_pi<float>(), p.y * 0.5f + 0.5f});
        m.indices = std::move(f);
        OrientToNormals(m);
        // Must follow OrientToNormals, because the flat normals are taken from the winding. It
        // also splits the shared vertices: one subdivision ends with 80 triangles and 240
        // vertices.
        m.MakeFaceted();
        return m;
    });
}

MeshHandle Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Key("cyl", {radius, height, float(segments)}), [radius, height, segments] {
        Mesh m;
        float hh = height * 0.5f;
        // The wall is a grid of two rows with sideways normals. The caps below add their own rim
        // vertices with vertical normals, which keeps the rim a hard edge.
        for (int row = 0; row < 2; ++row)
            for (int s = 0; s <= segments; ++s) {
                glm::vec3 n = Around(glm::two_pi<float>() * s / segments);
                AddVertex(m, n * radius + glm::vec3(0, row ? hh : -hh, 0), n, {float(s) / segments, float(row)});
            }
        GridIndices(m, 0, 2, segments + 1);
        for (int cap = 0; cap < 2; ++cap) {
            glm::vec3 n(0, cap ? 1.0f : -1.0f, 0);
            uint32_t centre = static_cast<uint32_t>(m.positions.size());
            AddVertex(m, n * hh, n, {0.5f, 0.5f});
            for (int s = 0; s <= segments; ++s) {
                glm::vec3 d = Around(glm::two_pi<float>() * s / segments);
                AddVertex(m, d * radius + n * hh, n, {d.x * 0.5f + 0.5f, d.z * 0.5f + 0.5f});
            }
            // A fan around the centre. The rim has segments + 1 points, so the last triangle
            // closes on the repeated first point without wrapping the index.
            for (int s = 0; s < segments; ++s)
                m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
        }
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Prism(float radius, float height, int sides, bool caps) {
    sides = std::max(sides, 3);
    // `caps` is part of the key, or an open and a closed prism of equal size would share a mesh.
    return Cached(Key("prism", {radius, height, float(sides), caps ? 1.0f : 0.0f}), [radius, height, sides, caps] {
        Mesh m;
        float hh = height * 0.5f;
        for (int s = 0; s < sides; ++s) {
            float a0 = glm::two_pi<float>() * s / sides, a1 = glm::two_pi<float>() * (s + 1) / sides;
            // The direction halfway between the two corners, used for all four vertices so the
            // side looks flat. With 4 sides the corners sit at 0, 90, 180 and 270 degrees and the
            // first side faces 45; `radius` reaches to the corners, not to the sides.
            glm::vec3 n = Around((a0 + a1) * 0.5f);
            uint32_t base = static_cast<uint32_t>(m.positions.size());
            AddVertex(m, Around(a0) * radius - glm::vec3(0, hh, 0), n, {float(s) / sides, 0});
            AddVertex(m, Around(a1) * radius - glm::vec3(0, hh, 0), n, {float(s + 1) / sides, 0});
            AddVertex(m, Around(a1) * radius + glm::vec3(0, hh, 0), n, {float(s + 1) / sides, 1});
            AddVertex(m, Around(a0) * radius + glm::vec3(0, hh, 0), n, {float(s) / sides, 1});
            AddQuad(m, base, base + 1, base + 2, base + 3);
        }
        if (caps)
            for (int cap = 0; cap < 2; ++cap) {
                glm::vec3 n(0, cap ? 1.0f : -1.0f, 0);
                uint32_t base = static_cast<uint32_t>(m.positions.size());
                for (int s = 0; s < sides; ++s) {
                    glm::vec3 d = Around(glm::two_pi<float>() * s / sides);
                    AddVertex(m, d * radius + n * hh, n, {d.x * 0.5f + 0.5f, d.z * 0.5f + 0.5f});
                }
                // The polygon is convex, so a fan from its first corner fills it with sides - 2
                // triangles and needs no centre vertex.
                for (int s = 1; s + 1 < sides; ++s) m.indices.insert(m.indices.end(), {base, base + s, base + s + 1});
            }
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Key("cone", {radius, height, float(segments)}), [radius, height, segments] {
        Mesh m;
        float hh = height * 0.5f;
        // How far the side normal leans up per unit outward. For radius 1 and height 2 it is 0.5:
        // (1, 0.5) is perpendicular to the side line (-1, 2) from rim to tip. The minimum avoids
        // dividing by a zero height.
        float slope = radius / std::max(height, 1e-6f);
        for (int s = 0; s < segments; ++s) {
            float a0 = glm::two_pi<float>() * s / segments, a1 = glm::two_pi<float>() * (s + 1) / segments;
            float am = (a0 + a1) * 0.5f;
            auto side = [&](float a) { return glm::normalize(Around(a) + glm::vec3(0, slope, 0)); };
            uint32_t base = static_cast<uint32_t>(m.positions.size());
            AddVertex(m, Around(a0) * radius - glm::vec3(0, hh, 0), side(a0), {float(s) / segments, 0});
            AddVertex(m, Around(a1) * radius - glm::vec3(0, hh, 0), side(a1), {float(s + 1) / segments, 0});
            // The tip has no single normal, so each segment gets its own tip vertex facing the
            // segment's middle.
            AddVertex(m, glm::vec3(0, hh, 0), side(am), {(s + 0.5f) / segments, 1});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
        glm::vec3 down(0, -1, 0);
        uint32_t centre = static_cast<uint32_t>(m.positions.size());
        AddVertex(m, down * hh, down, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            glm::vec3 d = Around(glm::two_pi<float>() * s / segments);
            AddVertex(m, d * radius + down * hh, down, {d.x * 0.5f + 0.5f, d.z * 0.5f + 0.5f});
        }
        for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 4);
    // A capsule cannot be shorter than its two half spheres. At exactly two radii the straight
    // middle vanishes and a sphere remains.
    height = std::max(height, 2.0f * radius);
    return Cached(Key("capsule", {radius, height, float(segments)}), [radius, height, segments] {
        Mesh m;
        int half = std::max(segments / 4, 2);  // rings per cap
        float offset = height * 0.5f - radius;
        // Rows from the top pole to the bottom pole; the two equator rows of
        // the caps are joined by the straight middle.
        int rows = 0;
        for (int cap = 0; cap < 2; ++cap)
            for (int r = 0; r <= half; ++r) {
                // The angle from the top pole: 0 to 90 degrees in the first cap, 90 to 180 in the
                // second. With radius 0.5 and height 2 the two equator rows lie at y = 0.5 and
                // -0.5, and the grid's quads between them form the wall.
                float phi = glm::half_pi<float>() * (cap == 0 ? float(r) / half : 1.0f + float(r) / half);
                float y = std::cos(phi) * radius + (cap == 0 ? offset : -offset);
                for (int s = 0; s <= segments; ++s) {
                    float theta = glm::two_pi<float>() * s / segments;
                    glm::vec3 n = Around(theta) * std::sin(phi) + glm::vec3(0, std::cos(phi), 0);
                    AddVertex(m, glm::vec3(n.x * radius, y, n.z * radius), n, {float(s) / segments, y / height + 0.5f});
                }
                ++rows;
            }
        GridIndices(m, 0, rows, segments + 1);
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Plane(const glm::vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    return Cached(Key("plane", {size.x, size.y, float(subdivisions)}), [size, subdivisions] {
        Mesh m;
        for (int z = 0; z <= subdivisions; ++z)
            for (int x = 0; x <= subdivisions; ++x) {
                float u = float(x) / subdivisions, v = float(z) / subdivisions;
                // Centred on the origin and facing up; size.y is the extent along z.
                AddVertex(m, {(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
            }
        GridIndices(m, 0, subdivisions + 1, subdivisions + 1);
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::Torus(float radius, float tube, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    return Cached(Key("torus", {radius, tube, float(segments), float(sides)}), [radius, tube, segments, sides] {
        Mesh m;
        for (int s = 0; s <= segments; ++s) {
            glm::vec3 d = Around(glm::two_pi<float>() * s / segments);
            for (int k = 0; k <= sides; ++k) {
                float a = glm::two_pi<float>() * k / sides;
                // Around the tube, the normal swings between the outward direction d and up. At a
                // = 0 the vertex is radius + tube from the axis, half a turn later radius - tube.
                glm::vec3 n = d * std::cos(a) + glm::vec3(0, std::sin(a), 0);
                AddVertex(m, d * radius + n * tube, n, {float(s) / segments, float(k) / sides});
            }
        }
        GridIndices(m, 0, segments + 1, sides + 1);
        OrientToNormals(m);
        return m;
    });
}

MeshHandle Mesh::RingSegment(float innerRadius, float outerRadius, float startDegrees, float endDegrees, int segments) {
    if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
    // Whole degrees: a ring that fills up smoothly then needs at most 720
    // cached meshes, and a step of one degree does not show.
    float span = std::round(std::clamp(endDegrees - startDegrees, -360.0f, 360.0f));
    startDegrees = std::round(startDegrees);
    // `segments` is the count for a full circle, so an arc gets its share: 36 segments over 90
    // degrees give 9 steps. At least one step remains, so an empty span still divides safely and
    // yields only zero-area triangles.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(segments, 3) * std::abs(span) / 360.0f)));
    return Cached(Key("ring", {innerRadius, outerRadius, startDegrees, span, float(steps)}),
                  [innerRadius, outerRadius, startDegrees, span, steps] {
                      Mesh m;
                      for (int s = 0; s <= steps; ++s) {
                          float t = float(s) / steps;
                          glm::vec3 d = Around(glm::radians(startDegrees + span * t));
                          AddVertex(m, d * innerRadius, {0, 1, 0}, {t, 0});
                          AddVertex(m, d * outerRadius, {0, 1, 0}, {t, 1});
                      }
                      // Each step pushed its inner vertex and then its outer one, so the ring is a
                      // grid of steps + 1 rows and 2 columns.
                      GridIndices(m, 0, steps + 1, 2);
                      OrientToNormals(m);
                      return m;
                  });
}

}  // namespace engine
