// GPU copies of the shared meshes: one vertex array per mesh, uploaded the
// first time the mesh is drawn and freed once nobody holds the mesh any more.
// Per-copy data (matrix, colours) comes from the instance buffer, whose
// attribute pointers are set per draw with Bind.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Mesh.h"

namespace render {

// Vertex attribute slots shared by every mesh shader.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kInstanceRows = 4,  // 3 slots, 4..6: the rows of the affine model matrix
    kInstanceColor = 7,
    kInstanceEmission = 8,
};

// One copy of a mesh as the shaders see it: the model matrix as three rows
// (its last row is always 0 0 0 1), colours already linear. Few attributes,
// because a software renderer fetches each one per vertex on a single thread.
struct InstanceData {
    float rows[12];
    float color[4];
    float emission[4];
};

class GpuMeshes {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        // 16-bit whenever the mesh allows: the software renderer's instanced
        // path is more than twice as slow with 32-bit indices.
        GLenum indexType = GL_UNSIGNED_SHORT;
        std::weak_ptr<const engine::Mesh> source;
    };

    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // Uploads on first sight.
    const Entry& Get(const engine::MeshHandle& mesh);
    // Binds the mesh and points its instance attributes at `first` in `instanceBuffer`.
    void Bind(const Entry& e, GLuint instanceBuffer, size_t first) const;
    // Frees the GPU copies of meshes that no longer exist (called now and then).
    void Sweep();
    size_t count() const { return _entries.size(); }

private:
    std::unordered_map<uint32_t, Entry> _entries;
};

}  // namespace render
