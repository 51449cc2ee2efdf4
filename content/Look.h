// The small building blocks every content file reaches for: colours from hex,
// placement matrices and tints for mesh pieces, materials, props, sun, camera
// and UI rect/label/image makers, kept in one place so scenes build alike.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class MeshRenderer;
}  // namespace engine

namespace content {

// 0xRRGGBB to a colour, with its own alpha.
constexpr glm::vec4 Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// The house ink: a deep violet for outlines and dark text that reads on sky,
// on grass and on white panels.
constexpr glm::vec4 kInk = Hex(0x2B2540);

// Moves, turns (degrees) and scales a mesh piece, in that order of arguments.
glm::mat4 At(glm::vec3 p, glm::vec3 eulerDeg = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
// The same matrix with the scale given before the turn, as the body parts read.
glm::mat4 AtScaled(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 eulerDeg = glm::vec3(0.0f));

// Placement noise of our own, so building a scene leaves the game's random
// source alone.
struct Scatter {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Litter lies by the hundred and a software renderer pays for every triangle,
// so the pieces drop the downward faces that lie on the ground anyway.
void DropFacesOnGround(engine::Mesh& m);
// Recolours the faces of `m` added since `from` whose normal runs along `axis`
// (the ends of a can or a bottle).
void TintEnds(engine::Mesh& m, size_t from, glm::vec3 axis, glm::vec4 color);
// Recolours every face looking up, so a box reads as having a lid from above.
void TintTops(engine::Mesh& m, glm::vec4 color);

// The box a mesh renderer fills in the world, from its mesh's bounds.
struct WorldBox {
    glm::vec3 lo{0.0f}, hi{0.0f};
    bool Meets(const WorldBox& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y && lo.z < o.hi.z && o.lo.z < hi.z;
    }
};
WorldBox BoundsInWorld(const engine::MeshRenderer& renderer);

// Plain white for what lies flat on the ground: the vertex colours show and
// there is nothing to cast a shadow.
engine::Material Ground();
// The see-through, waving blue of river and sea.
engine::Material Water(float alpha);

// A colour shown as is, without sun or shadow (rings and pads on the ground).
engine::Material Flat(unsigned rgb, float alpha = 1.0f);

// A root object showing `mesh` at `at`, turned `yaw` degrees and scaled evenly.
engine::GameObject& Prop(engine::World& w, const std::string& name, engine::MeshHandle mesh, glm::vec3 at,
                         float yaw = 0.0f, float scale = 1.0f, engine::Material mat = engine::Material::Color(1, 1, 1));

// The environment and the warm morning sun both outdoor scenes share.
void BuildSunlight(engine::World& w);

// The scene's "Main Camera", driven by a brain so virtual cameras can take it.
engine::Camera& BuildMainCamera(engine::World& w, float farClip);

// A rect pinned at one anchor point.
engine::RectTransform& Ui(engine::World& w, const char* name, engine::RectTransform* parent, glm::vec2 anchor,
                          glm::vec2 pivot, glm::vec2 pos, glm::vec2 size);
// Fills the parent, `inset` in from each edge.
void Stretch(engine::RectTransform& rt, glm::vec2 inset = glm::vec2(0));
// Makes `root` a screen canvas drawn `planeDistance` in front of the camera,
// over canvases of a lower sorting order; returns its rect.
engine::RectTransform& ScreenCanvas(engine::GameObject& root, int sortingOrder, float planeDistance = 0.8f);
engine::Image& Picture(engine::RectTransform& rt, engine::SpriteId sprite, glm::vec4 color = glm::vec4(1.0f),
                       engine::Image::Type type = engine::Image::Type::Simple);
engine::Text& Label(engine::RectTransform& rt, const std::string& text, float size, glm::vec4 color,
                    engine::Text::Alignment align = engine::Text::Alignment::Center);

// A caption with a soft drop shadow under it (a second, dark copy), each on a
// rect of its own filling `parent`: the labels' grandparent is `parent`'s parent.
// The shadow follows whatever the caption is later set to say.
struct Caption {
    engine::Text* text;
    engine::Text* shadow;
};
// Keeps a shadow copy saying what its caption says, so code that sets only
// the caption never leaves a stale number underneath, and fading with it.
// Copies after every frame's updates and tweens, the text only when the
// caption changed.
class ShadowCopy : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    void LateUpdate() override;
};

Caption ShadowedLabel(engine::World& w, engine::RectTransform& parent, const std::string& text, float size,
                      glm::vec4 color, engine::Text::Alignment align = engine::Text::Alignment::Center);

// A rounded panel of `color` on `rt` that takes taps; the caller adds its captions.
engine::Button& PanelButton(engine::RectTransform& rt, glm::vec4 color);

}  // namespace content
