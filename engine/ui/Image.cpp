/*
 * Turns an image's sprite, colour and fill settings into quads or a triangle fan in its own
 * rectangle. PopulateMesh picks the route: nine-slice, cropped bar, radial sweep, or one whole
 * quad when none of these applies. Positions and texture coordinates are both derived from the
 * same 0..1 fractions, so cutting a picture never stretches it. Nothing is kept between calls; the
 * output goes straight into the draw list.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

glm::vec2 Lerp2(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

// Maps a point of the rectangle, as fractions (0..1, y up), to the sprite's
// texture coordinates (v0 at the top).
glm::vec2 UvAt(const glm::vec4& uv, glm::vec2 f) { return {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y}; }
}  // namespace

void Image::PopulateMesh(UIDrawList& list, const glm::vec4& multiply) {
    glm::vec4 c = color * multiply;
    if (c.w <= 0.0f) return;
    RectTransform* rt = rectTransform();
    // The object must have a rect transform by this point.
    Rect r = rt->rect();
    const Sprite* s = SpriteRegistry::Get(sprite);
    UITexture tex = s ? UITexture::Sprites : UITexture::White;
    glm::vec4 uv = s ? s->uvRect : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);

    // Without a sprite there are no borders to keep, so a sliced image falls through to the plain
    // quad.
    if (type == Type::Sliced && s) {
        AddSliced(list, r, *s, c);
        return;
    }
    if (type == Type::Filled) {
        float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full circle is just the rectangle, so it falls through to the whole quad below.
            // Partial fills return early and therefore ignore preserveAspect.
            if (fill < 1.0f) {
                AddRadial(list, r, uv, fill, c);
                return;
            }
        } else {
            // Crop the rectangle and its texture coordinates alike.
            glm::vec2 lo(0.0f), hi(1.0f);
            bool horizontal = fillMethod == FillMethod::Horizontal;
            int axis = horizontal ? 0 : 1;
            // Only Right, or Top for vertical bars, fills from the high end. An origin belonging
            // to the other direction counts as the low end.
            bool fromHigh = horizontal ? fillOrigin == FillOrigin::Right : fillOrigin == FillOrigin::Top;
            if (fromHigh)
                lo[axis] = 1.0f - fill;
            else
                hi[axis] = fill;
            // A fill of 0.25 from the right gives lo.x = 0.75, so a rectangle from -100 to 100 is
            // cropped to 50..100.
            Rect cropped = Rect::MinMax(Lerp2(r.min(), r.max(), lo), Lerp2(r.min(), r.max(), hi));
            glm::vec2 uvLo = UvAt(uv, lo), uvHi = UvAt(uv, hi);
            // AddQuad wants the top v first, while uvLo holds the bottom one, hence the crossed y
            // values.
            list.AddQuad(tex, cropped, {uvLo.x, uvHi.y, uvHi.x, uvLo.y}, c);
            return;
        }
    }
    if (preserveAspect && s && s->pixelSize.x > 0.0f && s->pixelSize.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        float aspect = s->pixelSize.x / s->pixelSize.y;
        glm::vec2 size = r.size();
        // A 64x32 sprite has aspect 2; in a 100x100 rectangle the width stays and the height
        // becomes 50, centred.
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        glm::vec2 lo = r.center() - size * 0.5f;
        r = Rect{lo.x, lo.y, size.x, size.y};
    }
    list.AddQuad(tex, r, uv, c);
}

void Image::AddSliced(UIDrawList& list, const Rect& r, const Sprite& s, const glm::vec4& c) {
    // Borders keep their size; a rectangle smaller than both borders shrinks them alike.
    glm::vec2 lo(s.border.x, s.border.y), hi(s.border.z, s.border.w);
    for (int axis = 0; axis < 2; ++axis) {
        float total = lo[axis] + hi[axis];
        float avail = r.size()[axis];
        // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, which leaves no
        // middle.
        if (total > avail && total > 0.0f) {
            float k = avail / total;
            lo[axis] *= k;
            hi[axis] *= k;
        }
    }
    // At least one pixel, since the border fractions below divide by it.
    glm::vec2 px = glm::max(s.pixelSize, glm::vec2(1.0f));
    float xs[4] = {r.xMin(), r.xMin() + lo.x, r.xMax() - hi.x, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + lo.y, r.yMax() - hi.y, r.yMax()};
    // Fractions use the unshrunk borders, so a squeezed corner still shows its whole picture.
    float fx[4] = {0.0f, s.border.x / px.x, 1.0f - s.border.z / px.x, 1.0f};
    float fy[4] = {0.0f, s.border.y / px.y, 1.0f - s.border.w / px.y, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Cells without area are skipped, such as the middle of a squeezed panel or the side
            // of a zero border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            glm::vec2 a = UvAt(s.uvRect, {fx[i], fy[j]}), b = UvAt(s.uvRect, {fx[i + 1], fy[j + 1]});
            list.AddQuad(UITexture::Sprites, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), {a.x, b.y, b.x, a.y},
                         c);
        }
}

void Image::AddRadial(UIDrawList& list, const Rect& r, const glm::vec4& uv, float fill, const glm::vec4& c) {
    // The sweep runs in the unit square, so a quarter fill is one quadrant of
    // the rectangle whatever its shape.
    float start = 0.0f;
    switch (fillOrigin) {
        case FillOrigin::Right: start = 0.0f; break;
        case FillOrigin::Top: start = 0.5f * kPi; break;
        case FillOrigin::Left: start = kPi; break;
        case FillOrigin::Bottom: start = 1.5f * kPi; break;
    }
    // Angles grow anticlockwise with y up, so a clockwise sweep counts down.
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = fill * 2.0f * kPi;
    // Pushes a direction out to the rim of the -1..1 square: 30 degrees, (0.87, 0.5), becomes (1,
    // 0.58).
    auto edge = [](float a) {
        glm::vec2 d(std::cos(a), std::sin(a));
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    std::vector<glm::vec2> rim;
    rim.push_back(edge(start));
    // Corners of the square lie at 45 degrees plus quarter turns.
    float quarter = 0.5f * kPi;
    // Distance along the sweep to the first corner. Starting at the top (90 degrees) clockwise,
    // -(45 - 90) = 45; starting at the right gives -45, which the next line lifts to 45.
    float first = std::fmod(dir * (0.25f * kPi - start), quarter);
    if (first <= 1e-5f) first += quarter;
    // The small margin keeps a corner that coincides with the end of the sweep from being added
    // twice.
    for (float d = first; d < sweep - 1e-5f; d += quarter) {
        float a = start + dir * d;
        // Taking only the signs lands exactly on the corner, free of rounding in cos and sin.
        rim.push_back({std::cos(a) >= 0.0f ? 1.0f : -1.0f, std::sin(a) >= 0.0f ? 1.0f : -1.0f});
    }
    rim.push_back(edge(start + dir * sweep));

    auto vertex = [&](glm::vec2 n) {
        glm::vec2 f = (n + 1.0f) * 0.5f;
        return list.AddVertex(Lerp2(r.min(), r.max(), f), UvAt(uv, f), c);
    };
    UITexture tex = SpriteRegistry::Get(sprite) ? UITexture::Sprites : UITexture::White;
    // A fan around the middle; neighbouring triangles share a rim vertex, and their winding
    // follows the fill direction.
    uint32_t center = vertex({0.0f, 0.0f});
    uint32_t prev = vertex(rim[0]);
    for (size_t i = 1; i < rim.size(); ++i) {
        uint32_t next = vertex(rim[i]);
        list.AddTriangle(tex, center, prev, next);
        prev = next;
    }
}

}  // namespace engine
