// Draws one frame of a world: the sun's shadow map, the solid meshes in
// instanced batches, the sky, the water and other transparent meshes farthest
// first, the particles as camera-facing dots, then the UI on top. Runs after
// the world's step, on the thread that owns the GL ES 3.0 context; reads the
// scene and never changes it.
//
// Frame cost: one draw per (mesh, surface kind) batch in the main pass and one
// per batch in the shadow pass, one for the sky, one for all particles and
// one for the whole UI. Colours and glow travel per copy, so differently
// coloured copies of one mesh still share a draw.
//
// [SECTION] set-up  [SECTION] gathering  [SECTION] passes
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/FrameTarget.h"
#include "render/GpuMeshes.h"
#include "render/Shader.h"
#include "render/ShadowMap.h"

namespace engine {
class World;
class SceneLighting;
}  // namespace engine

namespace render {

class UiPass;

// What the frame is seen through.
struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;      // every glDraw* of the frame
        int batches = 0;        // main-pass mesh draws
        int instances = 0;      // mesh copies drawn in the main pass
        int shadowCasters = 0;  // mesh copies drawn into the shadow map
        int particles = 0;
        int64_t triangles = 0;  // main pass
        int64_t shadowTriangles = 0;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs the GL context current. Logs and returns false when a shader fails.
    bool Init();
    // The icon atlas the sprite registry points into (premultiplied RGBA,
    // row 0 at v = 0); uploaded once.
    void SetSpriteAtlas(int width, int height, const uint8_t* rgba);
    // Leaves images out of the frame until SetSpriteAtlas: the icons are still
    // being painted, and a plain quad in their place would flash.
    void AwaitSpriteAtlas();
    // Draws the world into the offscreen frame (width x height pixels).
    void Render(engine::World& world, int width, int height);
    // Shows the last frame in the window's frame buffer.
    void Present(int screenWidth, int screenHeight) const;
    // The last frame, RGBA rows from the top.
    std::vector<uint8_t> ReadPixels() const { return _target.ReadPixels(); }
    int frameWidth() const { return _target.width(); }
    int frameHeight() const { return _target.height(); }
    const Stats& stats() const { return _stats; }

    // Texels across the sun's shadow map (fitted to the visible ground); 0 turns shadows off.
    int shadowMapSize = 1024;

    // The main camera of the world, or a default view over the origin when
    // the scene has none.
    static View ViewOf(engine::World& world, float aspect);

private:
    struct Batch;
    struct Transparent;
    struct Lighting;

    void Gather(engine::World& world, const View& view, const glm::mat4& viewProj, bool shadows);
    void ForgetUnusedBatches();
    Batch& BatchOf(int kind, const engine::MeshHandle& mesh);
    void DrawShadows();
    void DrawOpaque(const Lighting& lit);
    void DrawSky(const Lighting& lit, const glm::mat4& viewProj, const View& view);
    void DrawTransparent(const Lighting& lit);
    void DrawParticles(engine::World& world, const Lighting& lit, const View& view, const glm::mat4& viewProj);
    Shader& MeshShader(int kind, bool soft);
    void SetLighting(Shader& s, const Lighting& lit);
    void UploadInstances();

    FrameTarget _target;
    ShadowMap _shadow;
    GpuMeshes _meshes;
    std::unique_ptr<UiPass> _ui;

    Shader _lit, _litSoft, _litUnshadowed, _unlit, _water, _waterSoft, _depth, _sky, _particle;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    GLuint _emptyVao = 0;
    GLuint _particleVao = 0, _particleVbo = 0, _particleIbo = 0;
    size_t _particleCapacity = 0;

    std::vector<Batch> _batches;
    std::unordered_map<uint64_t, size_t> _batchIndex;  // (kind, mesh id) -> _batches
    std::vector<Transparent> _transparent;
    std::vector<InstanceData> _instances;  // every copy of the frame, batch by batch
    std::vector<float> _particleVerts;
    Stats _stats;
    int64_t _frames = 0;
    bool _shadowsOn = false;
};

}  // namespace render
