#include "content/SplashLook.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Look.h"
#include "content/icons/Icons.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec4;

// Sky from the top of the screen down: deep teal into the warm green of the town's grass.
constexpr vec4 kSkyTop = Hex(0x1E5F74);
constexpr vec4 kSkyBottom = Hex(0x7BC96F);
constexpr int kGradientRows = 24;  // rows of vertices along the eased blend; colours glide between them
constexpr float kSpinnerDegreesPerSecond = 300.0f;

// Turns the spinner in real time, so it keeps turning while the game's clock waits.
class SplashSpinner : public engine::Component {
public:
    void Update() override {
        _angle -= kSpinnerDegreesPerSecond * engine::Time::unscaledDeltaTime;
        if (_angle < -360.0f) _angle += 360.0f;
        transform().SetLocalRotation(glm::angleAxis(glm::radians(_angle), glm::vec3(0, 0, 1)));
    }

private:
    float _angle = 0.0f;
};

// The sky as one strip of quads whose corners carry the colours, so the blend
// runs smoothly down every pixel row instead of in flat bands (the UI pass
// dithers plain shapes, so no 8-bit steps show either).
class SkyGradient : public engine::Graphic {
public:
    void PopulateMesh(engine::UIDrawList& list, const vec4& multiply) override {
        const engine::Rect r = rectTransform()->rect();
        uint32_t prevLeft = 0, prevRight = 0;
        for (int i = 0; i <= kGradientRows; ++i) {
            const float k = static_cast<float>(i) / kGradientRows;  // 0 at the top
            const float y = r.max().y + (r.min().y - r.max().y) * k;
            const vec4 c = glm::mix(kSkyTop, kSkyBottom, k * k * (3.0f - 2.0f * k)) * multiply;
            const uint32_t left = list.AddVertex({r.min().x, y}, vec2(0.5f), c);
            const uint32_t right = list.AddVertex({r.max().x, y}, vec2(0.5f), c);
            if (i > 0) {
                list.AddTriangle(engine::UITexture::White, prevLeft, prevRight, right);
                list.AddTriangle(engine::UITexture::White, prevLeft, right, left);
            }
            prevLeft = left;
            prevRight = right;
        }
    }
};

engine::RectTransform& Box(engine::World& w, const char* name, engine::RectTransform* parent, vec2 anchorMin,
                           vec2 anchorMax, vec2 pos, vec2 sizeDelta) {
    engine::RectTransform& rt = engine::RectTransform::Create(w, name, parent);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(vec2(0.5f));
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(pos);
    return rt;
}

engine::Image& Fill(engine::RectTransform& rt, vec4 color, engine::SpriteId sprite = engine::SpriteId::None) {
    auto& img = rt.gameObject().AddComponent<engine::Image>();
    img.color = color;
    img.sprite = sprite;
    img.raycastTarget = false;
    return img;
}

}  // namespace

engine::GameObject& BuildSplashLook(engine::World& world) {
    engine::GameObject& root = world.CreateGameObject("SplashLook");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = 100;  // over anything else the splash scene may hold
    engine::RectTransform* top = root.GetComponent<engine::RectTransform>();

    engine::RectTransform& sky = Box(world, "Background", top, vec2(0), vec2(1), vec2(0), vec2(0));
    sky.gameObject().AddComponent<SkyGradient>().raycastTarget = false;

    // A soft sun behind the title.
    const engine::SpriteId circle = IconSprite(Icon::Circle);
    engine::RectTransform& glow = Box(world, "Glow", top, vec2(0.5f), vec2(0.5f), vec2(0, 260), vec2(820));
    Fill(glow, Hex(0xFFF4C2, 0.12f), circle).preserveAspect = true;

    // The name, over a dark copy of itself drawn first as its shadow.
    engine::RectTransform& shadow =
        Box(world, "TitleShadow", top, vec2(0.5f), vec2(0.5f), vec2(6, 250), vec2(1000, 220));
    Label(shadow, "RUBBLETON", 136.0f, Hex(0x10202A, 0.45f));
    engine::RectTransform& title = Box(world, "Title", top, vec2(0.5f), vec2(0.5f), vec2(0, 260), vec2(1000, 220));
    Label(title, "RUBBLETON", 136.0f, Hex(0xFFFFFF));

    engine::RectTransform& tagline = Box(world, "Tagline", top, vec2(0.5f), vec2(0.5f), vec2(0, 110), vec2(900, 80));
    Label(tagline, "clean up the town", 54.0f, Hex(0xE8FFF0, 0.85f));

    // Spinner near the bottom: a faint full ring with a bright arc turning on it.
    const engine::SpriteId ring = IconSprite(Icon::Ring);
    engine::RectTransform& track =
        Box(world, "Spinner", top, vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0, 320), vec2(120));
    Fill(track, Hex(0xFFFFFF, 0.25f), ring).preserveAspect = true;
    engine::RectTransform& arc = Box(world, "Arc", &track, vec2(0), vec2(1), vec2(0), vec2(0));
    auto& arcImage = Fill(arc, Hex(0xFFFFFF), ring);
    arcImage.type = engine::Image::Type::Filled;
    arcImage.fillMethod = engine::Image::FillMethod::Radial360;
    arcImage.fillOrigin = engine::Image::FillOrigin::Top;
    arcImage.fillAmount = 0.28f;
    arc.gameObject().AddComponent<SplashSpinner>();

    return root;
}

}  // namespace content
