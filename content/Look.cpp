/*
 * Builds the common pieces of a scene: placement matrices and edits to mesh data, ready-set
 * materials, the sun and main camera, and UI rects with pictures and captions. The mesh helpers
 * change the mesh they are given in place, while the prop, camera and UI makers add objects or
 * components to a world and hand back references to them. UI code first gets a rect from Ui or
 * ScreenCanvas, then puts a Picture or Label on that rect's object. ShadowCopy keeps working after
 * the build, following its caption each frame.
 */
#include "content/Look.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/icons/Icons.h"
#include "engine/camera/CameraBrain.h"
#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SceneLighting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace content {

glm::mat4 At(glm::vec3 p, glm::vec3 eulerDeg, glm::vec3 scale) {
    // The rightmost step acts first on a point: it is scaled along the piece's own axes, then
    // turned, then moved. With scale 2, a 90 degree turn about z and p = (5, 0, 0), the point (1,
    // 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(glm::quat(glm::radians(eulerDeg)));
    return glm::scale(m, scale);
}

glm::mat4 AtScaled(glm::vec3 p, glm::vec3 scale, glm::vec3 eulerDeg) { return At(p, eulerDeg, scale); }

// Heights are read in the mesh's own space, so the piece must already be in its resting pose with
// the ground at y 0. Only indices go; the vertices stay in place.
void DropFacesOnGround(engine::Mesh& m) {
    std::vector<uint32_t> kept;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3& a = m.positions[m.indices[t]];
        const glm::vec3& b = m.positions[m.indices[t + 1]];
        const glm::vec3& c = m.positions[m.indices[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle of no area has no direction to normalize, so the length is tested first and
        // such a triangle is kept. Below -0.7 means within about 45 degrees of straight down.
        bool down = glm::length(n) > 0.0f && glm::normalize(n).y < -0.7f;
        // All three corners must be low: heights of 0, 0.01 and 0.02 drop the face, while 0, 0.01
        // and 0.05 keep it.
        if (down && std::max({a.y, b.y, c.y}) < 0.03f) continue;
        kept.insert(kept.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    }
    m.indices = std::move(kept);
}

// `from` is a vertex index, so take positions.size() before appending the piece to tint. `axis`
// must have unit length for the 0.9 limit to mean about 26 degrees; the absolute value catches
// both ends.
void TintEnds(engine::Mesh& m, size_t from, glm::vec3 axis, glm::vec4 color) {
    for (size_t i = from; i < m.positions.size(); ++i)
        if (std::abs(glm::dot(m.normals[i], axis)) > 0.9f) m.colors[i] = color;
}

void TintTops(engine::Mesh& m, glm::vec4 color) {
    for (size_t i = 0; i < m.positions.size(); ++i)
        if (m.normals[i].y > 0.9f) m.colors[i] = color;
}

WorldBox BoundsInWorld(const engine::MeshRenderer& r) {
    // Starts inside out, so the first corner sets both ends.
    WorldBox b{glm::vec3(1e30f), glm::vec3(-1e30f)};
    // Without a mesh the result is a box of no size at the world origin, wherever the object
    // stands.
    if (!r.mesh) return {};
    const glm::vec3 lo = r.mesh->boundsMin(), hi = r.mesh->boundsMax();
    const glm::mat4& toWorld = r.transform().localToWorldMatrix();
    // Each bit of k picks the low or high side of one axis: k = 5 takes hi.x, lo.y and hi.z. All
    // eight corners are needed because a turn can make any of them the outermost.
    for (int k = 0; k < 8; ++k) {
        glm::vec3 p((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
        p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

engine::Material Ground() {
    engine::Material m = engine::Material::Color(1, 1, 1);
    m.castShadows = false;
    return m;
}

engine::Material Water(float alpha) {
    engine::Material water;
    water.baseColor = Hex(0x2AA9E0, alpha);
    water.transparent = true;
    water.water = true;
    water.castShadows = false;
    return water;
}

engine::Material Flat(unsigned rgb, float alpha) {
    engine::Material m = engine::Material::Hex(rgb);
    m.baseColor.w = alpha;
    m.transparent = alpha < 1.0f;
    m.unlit = true;
    m.castShadows = false;
    return m;
}

engine::GameObject& Prop(engine::World& w, const std::string& name, engine::MeshHandle mesh, glm::vec3 at, float yaw,
                         float scale, engine::Material mat) {
    engine::GameObject& o = w.CreateGameObject(name);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    o.transform().SetLocalScale(glm::vec3(scale));
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), mat);
    return o;
}

void BuildSunlight(engine::World& w) {
    engine::GameObject& env = w.CreateGameObject("Environment");
    env.AddComponent<engine::SceneLighting>();
    engine::GameObject& sun = w.CreateGameObject("Sun");
    auto& light = sun.AddComponent<engine::DirectionalLight>();
    light.direction = {0.42f, -1.0f, 0.5f};
    light.color = {1.0f, 0.95f, 0.84f};
    light.intensity = 1.05f;
    // One filtered tap a pixel: edges a texel wide instead of three, and on a
    // software renderer about a sixth of the frame's time saved.
    light.softShadows = false;
}

engine::Camera& BuildMainCamera(engine::World& w, float farClip) {
    engine::GameObject& camObj = w.CreateGameObject("Main Camera");
    camObj.tag = "MainCamera";
    auto& camera = camObj.AddComponent<engine::Camera>();
    camera.fieldOfView = 42.0f;
    // Less than ScreenCanvas's default plane distance of 0.8, so a canvas at that distance lies
    // beyond the near plane.
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = farClip;
    camObj.AddComponent<engine::CameraBrain>();
    return camera;
}

engine::RectTransform& Ui(engine::World& w, const char* name, engine::RectTransform* parent, glm::vec2 anchor,
                          glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    engine::RectTransform& rt = engine::RectTransform::Create(w, name, parent);
    // With both anchors on one point, the size delta is the rect's full size, whatever the parent
    // measures.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

void Stretch(engine::RectTransform& rt, glm::vec2 inset) {
    rt.SetAnchors(glm::vec2(0), glm::vec2(1));
    // With the anchors at the parent's corners, the size delta is added to the parent's size.
    // Twice the inset covers both sides: an inset of 10 in a parent 300 wide gives 280.
    rt.SetSizeDelta(-2.0f * inset);
    rt.SetAnchoredPosition(glm::vec2(0));
}

engine::RectTransform& ScreenCanvas(engine::GameObject& root, int sortingOrder, float planeDistance) {
    auto& top = root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = planeDistance;
    canvas.sortingOrder = sortingOrder;
    return top;
}

engine::Image& Picture(engine::RectTransform& rt, engine::SpriteId sprite, glm::vec4 color, engine::Image::Type type) {
    auto& img = rt.gameObject().AddComponent<engine::Image>();
    img.sprite = sprite;
    img.color = color;
    img.type = type;
    // Without a sprite there are no proportions to keep, and a sliced panel has to stretch to its
    // rect.
    img.preserveAspect = type == engine::Image::Type::Simple && sprite != engine::SpriteId::None;
    return img;
}

engine::Text& Label(engine::RectTransform& rt, const std::string& text, float size, glm::vec4 color,
                    engine::Text::Alignment align) {
    auto& t = rt.gameObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.wordWrap = false;
    return t;
}

Caption ShadowedLabel(engine::World& w, engine::RectTransform& parent, const std::string& text, float size,
                      glm::vec4 color, engine::Text::Alignment align) {
    // Made before the caption, so as the earlier sibling it is drawn underneath.
    engine::RectTransform& shadow = engine::RectTransform::Create(w, "Shadow", &parent);
    shadow.SetAnchors(glm::vec2(0), glm::vec2(1));
    shadow.SetSizeDelta(glm::vec2(0));
    shadow.SetAnchoredPosition({3, -5});
    engine::Text& back = Label(shadow, text, size, Hex(0x1B1530, 0.35f), align);
    engine::RectTransform& main = engine::RectTransform::Create(w, "Caption", &parent);
    main.SetAnchors(glm::vec2(0), glm::vec2(1));
    main.SetSizeDelta(glm::vec2(0));
    main.SetAnchoredPosition(glm::vec2(0));
    engine::Text& front = Label(main, text, size, color, align);
    shadow.gameObject().AddComponent<ShadowCopy>().source = &front;
    return {&front, &back};
}

void ShadowCopy::LateUpdate() {
    engine::Text* from = source.Get();
    engine::Text* to = gameObject().GetComponent<engine::Text>();
    if (!from || !to) return;
    if (to->text() != from->text()) to->SetText(from->text());
    to->fontSize = from->fontSize;
    // Only the tint's alpha is taken, so the shadow fades with the caption yet keeps its own dark
    // colour. A change to the caption's `color` does not reach it.
    to->tint.w = from->tint.w;
}

engine::Button& PanelButton(engine::RectTransform& rt, glm::vec4 color) {
    Picture(rt, IconSprite(Icon::Panel), color, engine::Image::Type::Sliced);
    return rt.gameObject().AddComponent<engine::Button>();
}

}  // namespace content
