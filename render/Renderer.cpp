/*
 * Draws a world into the offscreen target, one Render call per frame, once Init has built the
 * shaders and buffers. Render picks a camera, makes the scene's light linear and fits the shadow
 * map; Gather then culls the renderers into batches and a transparent list, and UploadInstances
 * packs both into one buffer. The passes find their copies by the offsets stored at upload, so
 * nothing may be gathered between the upload and the last mesh pass. They run shadows, solid, sky,
 * transparent, particles and UI, and rely on the GL state that earlier passes put back.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>

#include "engine/anim/BlendShapes.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemSim.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderList.h"
#include "engine/gfx/SceneLighting.h"
#include "render/ShaderSources.h"
#include "render/UiPass.h"

namespace render {

namespace {

// The way a mesh is shaded. The value is the upper half of a batch's key and the first sort key in
// DrawOpaque, so the numbers also set the order in which solid batches are drawn.
enum Kind { kLit = 0, kUnlit = 1, kWater = 2, kLitUnshadowed = 3 };

// Colours are authored in sRGB; lighting runs on their squares (gamma 2, close
// enough to the real curve and a square root to undo in the shaders).
glm::vec3 Linear(const glm::vec3& c) { return c * c; }

// Planes of the view volume, normals pointing inward (Gribb & Hartmann).
struct Frustum {
    // The normal is in xyz and the offset in w, so dot(xyz, point) + w is the distance to the
    // plane, positive inside.
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns; after the transpose t[0] to t[3] are the rows of the matrix. A point
        // is inside when -w <= x <= w in clip space, which gives row 3 plus row 0 and row 3 minus
        // row 0, and likewise for y and z.
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Without unit normals the distances would not be in world units and could not be compared
        // with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only if it lies wholly behind one plane. At distance -2 a radius of 3 still
    // reaches inside, a radius of 1 does not. A sphere near a corner may pass though it is
    // outside, which costs a draw but never loses an object.
    bool Sees(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// Packs one copy for the instance buffer. glm indexes column first, so model[c][r] is turned into
// rows here and the translation ends up in rows[3], rows[7] and rows[11]. Colours are squared, but
// alpha is kept as authored.
void FillInstance(InstanceData& d, const glm::mat4& model, const engine::Material& m) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) d.rows[r * 4 + c] = model[c][r];
    glm::vec3 c = Linear(glm::vec3(m.baseColor)), e = Linear(m.emission);
    d.color[0] = c.x;
    d.color[1] = c.y;
    d.color[2] = c.z;
    d.color[3] = m.baseColor.w;
    d.emission[0] = e.x;
    d.emission[1] = e.y;
    d.emission[2] = e.z;
    d.emission[3] = 0.0f;
}

}  // namespace

// The light of one frame, filled by Render and handed to the passes. The values given here count
// when the world has no directional light, except the sun's direction and colour, which Render
// then adjusts.
struct Renderer::Lighting {
    // Points from the scene towards the sun, the reverse of the light's own direction.
    glm::vec3 toSun{0.45f, 1.0f, 0.35f};
    glm::vec3 sunColor{1.0f};
    bool shadows = true, soft = true;
    float shadowStrength = 0.75f;
    float shadowDistance = 45.0f;
    glm::vec3 skyTop, skyHorizon, skyAmbient, groundAmbient, rimColor, fogColor;  // linear
    float fogStart = 30.0f, fogEnd = 90.0f, saturation = 1.1f;
};

// All copies of one mesh drawn with one kind of shading. Batches outlive the frame: Gather empties
// the two lists but keeps their memory. The mesh handle keeps the mesh alive, and that keeps `gpu`
// valid, as Sweep only frees entries whose mesh is gone.
struct Renderer::Batch {
    uint64_t key = 0;
    engine::MeshHandle mesh;
    const GpuMeshes::Entry* gpu = nullptr;
    int kind = kLit;
    // Filled separately, because a copy may be on screen, throw a shadow into view, or both.
    std::vector<InstanceData> visible, casters;
    // Positions in the shared instance buffer, counted in copies, not bytes. UploadInstances sets
    // them anew each frame.
    size_t visibleFirst = 0, casterFirst = 0;
    float largest = 0.0f;  // biggest copy this frame: big things are drawn last
    int64_t lastUsed = 0;
};

// One see-through copy, kept for a single frame. It holds no mesh handle, so the list must be
// cleared before a sweep could free what `gpu` points to.
struct Renderer::Transparent {
    float distance;
    InstanceData instance;
    const GpuMeshes::Entry* gpu;
    uint32_t meshId;
    int kind;
    size_t first = 0;
};

Renderer::Renderer() = default;

// Needs the GL context still current. Names are zero if Init never ran, and those are passed over.
Renderer::~Renderer() {
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    if (_particleVao) glDeleteVertexArrays(1, &_particleVao);
    if (_particleVbo) glDeleteBuffers(1, &_particleVbo);
    if (_particleIbo) glDeleteBuffers(1, &_particleIbo);
}

// [SECTION] set-up -------------------------------------------------------------

bool Renderer::Init() {
    using namespace shaders;
    // The &= does not stop at a failure, so the remaining shaders are still built and the buffers
    // still made; the result is false if any one step failed.
    bool ok = true;
    // The six mesh shaders share one pair of sources and differ only in their defines. MeshShader
    // later picks among them by kind and by hard or soft shadows.
    ok &= _lit.Build("lit", kMeshVertex, kMeshFragment, "", kFinish);
    ok &= _litSoft.Build("lit soft", kMeshVertex, kMeshFragment, "#define SOFT_SHADOWS 1\n", kFinish);
    ok &= _litUnshadowed.Build("lit unshadowed", kMeshVertex, kMeshFragment, "#define NO_SHADOWS 1\n", kFinish);
    ok &= _unlit.Build("unlit", kMeshVertex, kMeshFragment, "#define UNLIT 1\n", kFinish);
    ok &= _water.Build("water", kMeshVertex, kMeshFragment, "#define WATER 1\n", kFinish);
    ok &= _waterSoft.Build("water soft", kMeshVertex, kMeshFragment, "#define WATER 1\n#define SOFT_SHADOWS 1\n",
                           kFinish);
    ok &= _depth.Build("depth", kDepthVertex, kDepthFragment);
    ok &= _sky.Build("sky", kSkyVertex, kSkyFragment, "", kFinish);
    ok &= _particle.Build("particles", kParticleVertex, kParticleFragment);
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleVbo);
    glGenBuffers(1, &_particleIbo);
    // Always a map to bind, even with shadows off: the shaders declare it.
    _shadow.Ensure(std::max(shadowMapSize, 1));
    _ui = std::make_unique<UiPass>();
    ok &= _ui->Init();
    return ok;
}

// Does nothing before Init, which makes the UI pass, so an atlas has to be handed over after it.
void Renderer::SetSpriteAtlas(int width, int height, const uint8_t* rgba) {
    if (_ui) _ui->SetSpriteAtlas(width, height, rgba);
}

void Renderer::AwaitSpriteAtlas() {
    if (_ui) _ui->AwaitSpriteAtlas();
}

// Takes the first active camera tagged MainCamera, or else the first active one of any tag, or
// else a fixed view. The aspect is width over height and gives way to a camera's own positive
// aspectOverride.
View Renderer::ViewOf(engine::World& world, float aspect) {
    View v;
    engine::Camera* main = nullptr;
    if (auto* cams = world.FindSystem<engine::CameraSystem>()) {
        for (const engine::Ref<engine::Camera>& ref : cams->cameras()) {
            engine::Camera* c = ref.Get();
            if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            if (c->CompareTag("MainCamera")) {
                main = c;
                break;
            }
            // Remembers the first usable camera but keeps looking, since a tagged one may still
            // follow.
            if (!main) main = c;
        }
    }
    if (main) {
        v.position = main->transform().position();
        v.forward = main->transform().forward();
        v.view = main->viewMatrix();
        v.projection = glm::perspective(glm::radians(main->fieldOfView),
                                        main->aspectOverride > 0.0f ? main->aspectOverride : aspect,
                                        main->nearClipPlane, main->farClipPlane);
        return v;
    }
    // No camera: look at the origin from behind and above, with the engine's
    // axes (+x right, +y up, +z forward) like a camera would.
    v.position = {0.0f, 14.0f, -12.0f};
    v.forward = glm::normalize(-v.position);
    // The order up x forward gives +x for a camera looking along +z. The other order would point
    // right to the left and mirror the picture.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
    glm::vec3 up = glm::cross(v.forward, right);
    glm::mat4 m(1.0f);
    // The rows of the rotation are right, up and minus forward, since GL looks down -z. glm takes
    // the column first, so a row is spread over m[0], m[1] and m[2].
    m[0][0] = right.x;
    m[1][0] = right.y;
    m[2][0] = right.z;
    m[0][1] = up.x;
    m[1][1] = up.y;
    m[2][1] = up.z;
    m[0][2] = -v.forward.x;
    m[1][2] = -v.forward.y;
    m[2][2] = -v.forward.z;
    // Moves the camera's position to the origin. It stands about 18.4 from the world's origin,
    // sqrt(14*14 + 12*12), so that point lands at z -18.4, straight ahead.
    m[3][0] = -glm::dot(right, v.position);
    m[3][1] = -glm::dot(up, v.position);
    m[3][2] = glm::dot(v.forward, v.position);
    v.view = m;
    v.projection = glm::perspective(glm::radians(40.0f), aspect, 0.3f, 200.0f);
    return v;
}

// Soft shadows matter only to lit and water meshes; the other two kinds have one shader each. For
// a fixed `soft` each kind gives exactly one shader, which DrawOpaque's sorting builds on.
Shader& Renderer::MeshShader(int kind, bool soft) {
    if (kind == kUnlit) return _unlit;
    if (kind == kLitUnshadowed) return _litUnshadowed;
    if (kind == kWater) return soft ? _waterSoft : _water;
    return soft ? _litSoft : _lit;
}

// [SECTION] gathering ------------------------------------------------------------

namespace {

// Where a renderer's mesh is drawn: its model matrix (with the blend shapes'
// offset and scale) and the sphere round it in the world.
struct Placement {
    glm::mat4 model;
    glm::vec3 centre;
    float radius;
};

// The mesh must not be null; Gather checks that first. The sphere is computed from the final model
// matrix, so culling follows the blend shapes as well as the transform.
Placement PlacementOf(const engine::MeshRenderer& r) {
    const engine::Mesh& mesh = *r.mesh;
    glm::mat4 model = r.transform().localToWorldMatrix();
    if (const engine::BlendShapes* morph = r.blendShapes()) {
        // A point is scaled first, then offset, then taken into the world, as the last matrix
        // multiplied in acts first. The offset is therefore not scaled by the morph.
        model = glm::translate(model, morph->MorphOffset());
        model = glm::scale(model, morph->MorphScale());
    }
    // The sphere round the bounding box: its middle and half its diagonal. A box of 2 x 2 x 1 has
    // diagonal 3 and radius 1.5.
    glm::vec3 localCentre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    float localRadius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
    // The columns' lengths are the scales along the axes. The largest is used so the sphere still
    // covers a mesh stretched one way: scales 1, 3, 1 turn radius 1.5 into 4.5.
    float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    return {model, glm::vec3(model * glm::vec4(localCentre, 1.0f)), localRadius * scale};
}

// Water wins over unlit, and receiveShadows counts only when neither is set.
int KindOf(const engine::Material& mat) {
    if (mat.water) return kWater;
    if (mat.unlit) return kUnlit;
    return mat.receiveShadows ? kLit : kLitUnshadowed;
}

}  // namespace

// Now and then batches of meshes nobody draws any more are forgotten, so
// their meshes (and GPU copies) can go.
void Renderer::ForgetUnusedBatches() {
    // The index stores positions, and these shift when a batch is dropped: without batch 1, batch
    // 2 moves to slot 1. So the index is rebuilt with the list, and references to batches do not
    // survive this call.
    std::vector<Batch> kept;
    _batchIndex.clear();
    for (auto& b : _batches)
        if (_frames - b.lastUsed < 600) {
            _batchIndex.emplace(b.key, kept.size());
            kept.push_back(std::move(b));
        }
    // Destroys the dropped batches and their mesh handles. It must come before the sweep, or those
    // meshes would still count as in use.
    _batches = std::move(kept);
    _meshes.Sweep();
}

// The batch of one mesh drawn one way, made the first time it is drawn.
Renderer::Batch& Renderer::BatchOf(int kind, const engine::MeshHandle& mesh) {
    // Kind above, mesh id in the lower 32 bits: kind 2 and mesh 7 give 0x200000007, so one mesh
    // drawn two ways gets two batches.
    uint64_t key = (static_cast<uint64_t>(kind) << 32) | mesh->id();
    // Records the slot the new batch is about to take, which is right only because it is pushed at
    // once below.
    auto [it, added] = _batchIndex.try_emplace(key, _batches.size());
    if (added) {
        Batch b;
        b.key = key;
        b.mesh = mesh;
        // The address stays good while the table grows, because an unordered_map does not move its
        // elements.
        b.gpu = &_meshes.Get(mesh);
        b.kind = kind;
        _batches.push_back(std::move(b));
    }
    // The reference holds only until another batch is added, as that may move the whole vector.
    Batch& b = _batches[it->second];
    b.lastUsed = _frames;
    return b;
}

void Renderer::Gather(engine::World& world, const View& view, const glm::mat4& viewProj, bool shadows) {
    for (auto& b : _batches) {
        b.visible.clear();
        b.casters.clear();
        b.largest = 0.0f;
    }
    _transparent.clear();
    // Once in 600 frames, after the transparent list is cleared and before any batch is fetched,
    // because it moves batches and frees meshes. A batch is dropped when 600 frames or more have
    // passed since its last use, so it lingers for 600 to 1199 frames.
    if (_frames % 600 == 599) ForgetUnusedBatches();

    Frustum camera(viewProj);
    const glm::mat4& light = _shadow.lightViewProj();
    // The light box is orthographic: each of its rows scales distances evenly.
    glm::vec3 lightScale(glm::length(glm::vec3(light[0][0], light[1][0], light[2][0])),
                         glm::length(glm::vec3(light[0][1], light[1][1], light[2][1])),
                         glm::length(glm::vec3(light[0][2], light[1][2], light[2][2])));

    auto* list = world.FindSystem<engine::RenderList>();
    // Without a list the batches stay empty and the mesh passes draw nothing; the sky is still
    // drawn.
    if (!list) return;
    for (engine::MeshRenderer* r : list->renderers()) {
        if (!r->visible || !r->mesh || r->mesh->indices.empty()) continue;
        const engine::Mesh& mesh = *r->mesh;
        const auto [model, centre, radius] = PlacementOf(*r);
        const engine::Material& mat = r->material;
        int kind = KindOf(mat);

        // The two tests are separate because an object outside the picture can still throw its
        // shadow into it.
        bool seen = camera.Sees(centre, radius);
        bool casts = false;
        if (shadows && r->castShadows && mat.castShadows && !mat.transparent) {
            // An orthographic matrix leaves w at 1, so no division is needed to reach the light's
            // -1 to 1 box.
            glm::vec3 p = glm::vec3(light * glm::vec4(centre, 1.0f));
            // The radius in the light's units, for each axis. If the box is 40 wide, x scales by
            // 2/40 = 0.05 and radius 2 becomes 0.1: a centre at x 1.08 still casts, as it is
            // within 1.1.
            glm::vec3 rr = radius * lightScale;
            casts = glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(1.0f) + rr));
        }
        if (!seen && !casts) continue;

        if (mat.transparent) {
            if (!seen) continue;
            Transparent t;
            // Depth along the view direction rather than straight-line distance, so objects side
            // by side at one depth sort as equals.
            t.distance = glm::dot(centre - view.position, view.forward);
            FillInstance(t.instance, model, mat);
            t.gpu = &_meshes.Get(r->mesh);
            t.meshId = mesh.id();
            t.kind = kind;
            _transparent.push_back(t);
            continue;
        }

        // Reached only by copies that survived culling, so a mesh is uploaded when first needed
        // and a batch out of use keeps its old lastUsed.
        Batch& b = BatchOf(kind, r->mesh);
        InstanceData d;
        FillInstance(d, model, mat);
        if (seen) {
            b.visible.push_back(d);
            b.largest = std::max(b.largest, radius);
        }
        if (casts) b.casters.push_back(d);
    }
    // Farthest first; copies of one mesh next to each other in that order
    // still share a draw.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
}

// Lays out the visible copies and casters batch by batch, then the transparent ones in sorted
// order. With batch A of 3 visible and 2 casters, batch B of 1 visible and one transparent copy, A
// starts at 0 and 3, B at 5 and the transparent copy at 6.
void Renderer::UploadInstances() {
    _instances.clear();
    for (auto& b : _batches) {
        b.visibleFirst = _instances.size();
        _instances.insert(_instances.end(), b.visible.begin(), b.visible.end());
        b.casterFirst = _instances.size();
        _instances.insert(_instances.end(), b.casters.begin(), b.casters.end());
    }
    for (auto& t : _transparent) {
        t.first = _instances.size();
        _instances.push_back(t.instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    size_t bytes = _instances.size() * sizeof(InstanceData);
    // Capacity is in bytes and at least doubles when it grows, so slow growth does not resize it
    // every frame: 8000 bytes needed with room for 6000 gives 12000.
    if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    // A fresh store each frame (orphaning), so the driver need not wait for
    // the last frame's draws before taking the new copies.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(_instanceCapacity, 1)), nullptr,
                 GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

// [SECTION] passes -------------------------------------------------------------------

void Renderer::Render(engine::World& world, int width, int height) {
    _stats = {};
    int samples = engine::Application::antiAliasing;
    // Raises a zero width or height to 1, so the aspect below, taken from the target and not the
    // arguments, never divides by zero.
    _target.Ensure(width, height, samples);
    float aspect = static_cast<float>(_target.width()) / static_cast<float>(_target.height());
    View view = ViewOf(world, aspect);
    glm::mat4 viewProj = view.projection * view.view;

    // Scene light and mood, or their defaults.
    Lighting lit;
    static const engine::SceneLighting defaults;  // never in a world: only its values
    auto* list = world.FindSystem<engine::RenderList>();
    const engine::SceneLighting& mood = list && list->lighting() ? *list->lighting() : defaults;
    lit.skyTop = Linear(mood.skyTop);
    lit.skyHorizon = Linear(mood.skyHorizon);
    // The intensity is applied after squaring, so 0.5 halves the light; inside the square it would
    // quarter it.
    lit.skyAmbient = Linear(mood.skyAmbient) * mood.ambientIntensity;
    lit.groundAmbient = Linear(mood.groundAmbient) * mood.ambientIntensity;
    lit.rimColor = Linear(mood.rimColor) * mood.rimStrength;
    lit.fogColor = Linear(mood.fogColor);
    lit.fogStart = mood.fogStart;
    // Keeps the end beyond the start, because SetLighting and DrawParticles both divide by the
    // difference.
    lit.fogEnd = std::max(mood.fogEnd, mood.fogStart + 0.01f);
    lit.saturation = mood.saturation;
    if (const engine::DirectionalLight* sun = list ? list->light() : nullptr) {
        // A zero vector cannot be normalised, so a light without a direction shines straight down.
        glm::vec3 d = glm::length(sun->direction) > 1e-6f ? glm::normalize(sun->direction) : glm::vec3(0, -1, 0);
        lit.toSun = -d;
        lit.sunColor = Linear(sun->color) * sun->intensity;
        lit.shadows = sun->shadows;
        lit.soft = sun->softShadows;
        lit.shadowStrength = sun->shadowStrength;
        lit.shadowDistance = sun->shadowDistance;
    } else {
        lit.toSun = glm::normalize(lit.toSun);
        lit.sunColor = Linear(glm::vec3(1.0f, 0.94f, 0.82f));
    }

    // The shadowed area is the ground the camera sees, out to the light's
    // shadow distance.
    _shadowsOn = lit.shadows && shadowMapSize > 0;
    // Must come before Gather, which tests the casters against the fitted light box.
    if (_shadowsOn) {
        _shadow.Ensure(shadowMapSize);
        _shadow.FitToView(glm::inverse(viewProj), view.position, lit.toSun, lit.shadowDistance);
    }

    Gather(world, view, viewProj, _shadowsOn);
    UploadInstances();

    // Set in full each frame, since the end of the last one left depth testing and culling off.
    // LEQUAL lets the sky pass at the far plane, where its depth equals the cleared one, and depth
    // writes must be on for the clear to reach the depth buffer.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);

    if (_shadowsOn) DrawShadows();
    // The engine's axes are left-handed (+x right, +y up, +z forward), so its
    // view matrix mirrors: outward faces then wind clockwise on screen.
    glFrontFace(glm::determinant(glm::mat3(view.view)) < 0.0f ? GL_CW : GL_CCW);

    _target.Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // glUniform calls go to the program in use, so Use comes first, here and for the SetLighting
    // that follows.
    auto setView = [&](Shader& s) {
        s.Use();
        glUniformMatrix4fv(s.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(s.Uniform("uCameraPos"), 1, glm::value_ptr(view.position));
    };
    // Uniforms stay with their program, so all six are loaded once here and the passes only have
    // to switch between them.
    for (Shader* s : {&_lit, &_litSoft, &_litUnshadowed, &_unlit, &_water, &_waterSoft}) {
        setView(*s);
        SetLighting(*s, lit);
    }

    // Solid things come first because they fill the depth buffer: the sky then skips covered
    // pixels, and transparent meshes and particles blend over a finished background.
    DrawOpaque(lit);
    DrawSky(lit, viewProj, view);
    DrawTransparent(lit);
    DrawParticles(world, lit, view, viewProj);

    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Resolved before the UI, which draws on the single-sample colour. That buffer has no depth,
    // and the UI draws with depth testing off.
    _target.Resolve();
    _target.BindResolved();
    _stats.drawCalls += _ui->Draw(world, _target.width(), _target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++_frames;
}

// Expects `s` to be in use already.
void Renderer::SetLighting(Shader& s, const Lighting& lit) {
    glUniform3fv(s.Uniform("uSunDir"), 1, glm::value_ptr(lit.toSun));
    glUniform3fv(s.Uniform("uSunColor"), 1, glm::value_ptr(lit.sunColor));
    glUniform3fv(s.Uniform("uSkyAmbient"), 1, glm::value_ptr(lit.skyAmbient));
    glUniform3fv(s.Uniform("uGroundAmbient"), 1, glm::value_ptr(lit.groundAmbient));
    glUniform3fv(s.Uniform("uRimColor"), 1, glm::value_ptr(lit.rimColor));
    glUniform3fv(s.Uniform("uFogColor"), 1, glm::value_ptr(lit.fogColor));
    glUniform3fv(s.Uniform("uSkyTop"), 1, glm::value_ptr(lit.skyTop));
    // Passes the start and one over the length, so the shader can multiply: 30 and 90 give 30 and
    // 1/60.
    glUniform2f(s.Uniform("uFog"), lit.fogStart, 1.0f / (lit.fogEnd - lit.fogStart));
    glUniform1f(s.Uniform("uSaturation"), lit.saturation);
    glUniform1f(s.Uniform("uShadowStrength"), lit.shadowStrength);
    glUniform1f(s.Uniform("uTime"), static_cast<float>(engine::Time::unscaledTime));
    float texel = _shadowsOn ? 1.0f / static_cast<float>(_shadow.size()) : 0.0f;
    glUniform2f(s.Uniform("uShadowTexel"), texel, texel);
    glm::mat4 shadowMatrix = _shadow.textureMatrix();
    glUniformMatrix4fv(s.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1i(s.Uniform("uShadowMap"), 1);
    // The shadow map sits on unit 1, matching uShadowMap above. Unit 0 is made active again so
    // that later texture binds do not replace the map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadow.texture());
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawShadows() {
    _shadow.BeginPass();
    _depth.Use();
    glUniformMatrix4fv(_depth.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(_shadow.lightViewProj()));
    // Only depth is wanted from this pass; the mask is global state and is put back at the end.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The faces turned away from the sun go into the map: lit faces never
    // shadow themselves, and half the triangles are dropped before they cost.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (auto& b : _batches) {
        if (b.casters.empty()) continue;
        // Same vertex array as the visible copies, pointed at the casters' part of the buffer.
        _meshes.Bind(*b.gpu, _instanceBuffer, b.casterFirst);
        glDrawElementsInstanced(GL_TRIANGLES, b.gpu->indexCount, b.gpu->indexType, nullptr,
                                static_cast<GLsizei>(b.casters.size()));
        ++_stats.drawCalls;
        _stats.shadowCasters += static_cast<int>(b.casters.size());
        _stats.shadowTriangles += static_cast<int64_t>(b.gpu->indexCount / 3) * static_cast<int64_t>(b.casters.size());
    }
    // Left at front, the solid pass would show the insides of the meshes.
    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::DrawOpaque(const Lighting& lit) {
    // Small things first so the big ground hides less work behind them.
    std::vector<Batch*> order;
    // Batches live on without copies, so the empty ones are left out. The pointers hold because no
    // batch is added during the passes.
    for (auto& b : _batches)
        if (!b.visible.empty()) order.push_back(&b);
    // Sorting by kind first keeps shader changes to at most one per kind; size only orders batches
    // within a kind.
    std::sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
        if (a->kind != b->kind) return a->kind < b->kind;
        return a->largest < b->largest;
    });
    Shader* current = nullptr;
    for (Batch* b : order) {
        Shader& s = MeshShader(b->kind, lit.soft);
        if (&s != current) {
            s.Use();
            current = &s;
        }
        _meshes.Bind(*b->gpu, _instanceBuffer, b->visibleFirst);
        glDrawElementsInstanced(GL_TRIANGLES, b->gpu->indexCount, b->gpu->indexType, nullptr,
                                static_cast<GLsizei>(b->visible.size()));

        ++_stats.drawCalls;
        ++_stats.batches;
        _stats.instances += static_cast<int>(b->visible.size());
        _stats.triangles += static_cast<int64_t>(b->gpu->indexCount / 3) * static_cast<int64_t>(b->visible.size());
    }
}

void Renderer::DrawSky(const Lighting& lit, const glm::mat4& viewProj, const View& view) {
    // Drawn after the solid objects at the far plane, so only the pixels that
    // nothing covers pay for it.
    _sky.Use();
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(_sky.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(_sky.Uniform("uSkyTop"), 1, glm::value_ptr(lit.skyTop));
    glUniform3fv(_sky.Uniform("uSkyHorizon"), 1, glm::value_ptr(lit.skyHorizon));
    glUniform3fv(_sky.Uniform("uSunDir"), 1, glm::value_ptr(lit.toSun));
    glUniform1f(_sky.Uniform("uSaturation"), lit.saturation);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // its winding does not follow the view's mirroring
    // A vertex array without attributes: the three corners have to come from the vertex number in
    // the shader.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawTransparent(const Lighting& lit) {
    if (_transparent.empty()) return;
    glEnable(GL_BLEND);
    // Colour blends by alpha, while alpha itself adds up: 0.5 over an opaque 1 gives 0.5 + 1 * 0.5
    // = 1, where squaring the source alpha would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Solid things still hide transparent ones, as the depth test stays on, but transparent ones
    // do not block each other.
    glDepthMask(GL_FALSE);
    Shader* current = nullptr;
    // Joins only neighbours with the same mesh and kind, so the far-to-near order holds: A A B A
    // takes three draws, not two. The run from i to j lies together in the buffer because the
    // upload followed this order.
    for (size_t i = 0; i < _transparent.size();) {
        size_t j = i + 1;
        while (j < _transparent.size() && _transparent[j].meshId == _transparent[i].meshId &&
               _transparent[j].kind == _transparent[i].kind)
            ++j;
        const Transparent& t = _transparent[i];
        Shader& s = MeshShader(t.kind, lit.soft);
        if (&s != current) {
            s.Use();
            current = &s;
        }
        _meshes.Bind(*t.gpu, _instanceBuffer, t.first);
        glDrawElementsInstanced(GL_TRIANGLES, t.gpu->indexCount, t.gpu->indexType, nullptr,
                                static_cast<GLsizei>(j - i));
        ++_stats.drawCalls;
        ++_stats.batches;
        _stats.instances += static_cast<int>(j - i);
        _stats.triangles += static_cast<int64_t>(t.gpu->indexCount / 3) * static_cast<int64_t>(j - i);
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawParticles(engine::World& world, const Lighting& lit, const View& view, const glm::mat4& viewProj) {
    struct Dot {
        glm::vec3 p;
        float size;
        glm::vec4 color;
        float depth;
    };
    // Kept between frames for its memory, so it must be cleared on entry.
    static thread_local std::vector<Dot> dots;
    dots.clear();
    // Most frames of a quiet street have no live particle: no search then.
    auto* sim = world.FindSystem<engine::ParticleSystemSim>();
    if (!sim || sim->LiveParticleCount() == 0) return;
    Frustum camera(viewProj);
    for (engine::ParticleSystem* ps : world.FindObjectsOfType<engine::ParticleSystem>()) {
        for (const engine::Particle& p : ps->particles()) {
            if (p.remainingLifetime <= 0.0f || p.size <= 0.0f || p.color.w <= 0.0f) continue;
            glm::vec3 w = ps->WorldPosition(p);
            // The size serves as radius. A square's corner is about 0.71 sizes from its centre, so
            // no visible particle is cut off.
            if (!camera.Sees(w, p.size)) continue;
            dots.push_back({w, p.size, p.color, glm::dot(w - view.position, view.forward)});
        }
    }
    if (dots.empty()) return;
    // Farthest first, as particles blend without writing depth.
    std::sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.depth > b.depth; });

    // The first two rows of the view's rotation are the camera's right and up in the world;
    // squares built from them face the camera.
    glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    _particleVerts.clear();
    // Four corners of nine floats each: position, corner and colour.
    _particleVerts.reserve(dots.size() * 36);
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Dot& d : dots) {
        float h = d.size * 0.5f;
        for (const auto& c : corners) {
            glm::vec3 p = d.p + (right * c[0] + up * c[1]) * h;
            _particleVerts.insert(_particleVerts.end(),
                                  {p.x, p.y, p.z, c[0], c[1], d.color.x, d.color.y, d.color.z, d.color.w});
        }
    }
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleVerts.size() * sizeof(float)), _particleVerts.data(),
                 GL_STREAM_DRAW);
    // Bound while the particle vertex array is bound, which therefore remembers it, also on frames
    // that do not refill it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleIbo);
    // The index pattern is the same every frame, so it is rebuilt only for more particles than
    // ever before: 150 with room for 100 makes 200. Square 1 gets 4 5 6 and 4 6 7.
    if (dots.size() > _particleCapacity) {
        _particleCapacity = std::max(dots.size(), _particleCapacity * 2);
        std::vector<uint32_t> idx;
        idx.reserve(_particleCapacity * 6);
        for (uint32_t i = 0; i < _particleCapacity; ++i) {
            uint32_t b = i * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));

    _particle.Use();
    glUniformMatrix4fv(_particle.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(_particle.Uniform("uCameraPos"), 1, glm::value_ptr(view.position));
    // Particle colours are passed on as authored, not squared, so the fog colour has its square
    // undone to match: 0.25 goes back to 0.5.
    glm::vec3 fogSrgb = glm::sqrt(lit.fogColor);
    glUniform3fv(_particle.Uniform("uFogColor"), 1, glm::value_ptr(fogSrgb));
    glUniform2f(_particle.Uniform("uFog"), lit.fogStart, 1.0f / (lit.fogEnd - lit.fogStart));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(dots.size() * 6), GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
    _stats.particles = static_cast<int>(dots.size());
    // Puts back what Render set up, as it does not set these again before the UI.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Shows the last rendered picture, so Render has to run first; a screen of another size gets it
// stretched.
void Renderer::Present(int screenWidth, int screenHeight) const { _target.BlitToScreen(screenWidth, screenHeight); }

}  // namespace render
