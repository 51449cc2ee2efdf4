/*
 * Turns meshes into vertex arrays on first use and keeps them in a table by mesh id. Get packs and
 * uploads the vertices and indices and switches on the per-copy attributes, but only Bind gives
 * those a buffer and an offset, so drawing takes Get, then Bind, then the draw call. The table
 * holds meshes weakly; Sweep deletes the GL objects of those that are gone, and references Get
 * returned for them are dead from then on.
 */
#include "render/GpuMeshes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace render {

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint16_t color[4];  // linear (squared); 16 bits so dark colours keep their steps
};

// Clamps, then rounds to the nearest step: 0.5 becomes 32768.
uint16_t ToShort(float v) { return static_cast<uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); }

void Free(GpuMeshes::Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    e = {};
}

}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [id, e] : _entries) Free(e);
}

const GpuMeshes::Entry& GpuMeshes::Get(const engine::MeshHandle& mesh) {
    auto it = _entries.find(mesh->id());
    if (it != _entries.end()) return it->second;

    const engine::Mesh& m = *mesh;
    std::vector<Vertex> verts(m.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vertex& v = verts[i];
        std::memcpy(v.position, &m.positions[i], sizeof v.position);
        // Arrays shorter than the positions are filled up with an upward normal, zero uv and
        // white, so every mesh has the same layout.
        glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        std::memcpy(v.normal, &n, sizeof v.normal);
        glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        std::memcpy(v.uv, &uv, sizeof v.uv);
        glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
        // Squared before rounding, while alpha is no colour and stays as it is. A colour of 0.05
        // becomes 0.0025, which is step 164 of 65535 but would be step 1 of 255.
        for (int k = 0; k < 3; ++k) v.color[k] = ToShort(c[k] * c[k]);
        v.color[3] = ToShort(c[3]);
    }

    Entry e;
    e.source = mesh;
    e.indexCount = static_cast<GLsizei>(m.indices.size());
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &e.ibo);
    // The index buffer binding is stored in the bound vertex array, so the array has to be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    // 65536 vertices have indices 0 to 65535, the last that 16 bits can hold.
    if (verts.size() <= 65536) {
        std::vector<uint16_t> small(m.indices.begin(), m.indices.end());
        e.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)), small.data(),
                     GL_STATIC_DRAW);
    } else {
        e.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
    }
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    for (GLuint a = kInstanceRows; a <= kInstanceEmission; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return _entries.emplace(mesh->id(), e).first->second;
}

void GpuMeshes::Bind(const Entry& e, GLuint instanceBuffer, size_t first) const {
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // GLES 3.0 draws take no first instance, so the pointers move instead. An InstanceData is 80
    // bytes: with `first` 3 the rows start at bytes 240, 256 and 272 and the colour at 288.
    const size_t base = first * sizeof(InstanceData);
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(kInstanceRows + r, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, rows) + r * 16));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, emission)));
}

void GpuMeshes::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            // An Entry has no destructor, so its GL names must be deleted before the erase drops
            // them.
            Free(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
