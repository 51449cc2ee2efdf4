/*
 * Keeps a square canvas of premultiplied float colours and paints distance functions onto it. Each
 * shape function returns a closure that maps a point to its signed distance, and the combining
 * functions wrap such closures in new ones, so nothing is computed until a fill runs. Fill,
 * Outline and FillGradient all go through Paint, which calls the shape once per pixel, turns the
 * distance into coverage and leaves the mixing to Blend. Pixels converts the result to bytes at
 * the end.
 */
#include "content/icons/IconPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace content {

IconPainter::IconPainter(int size) : _size(size), _px(static_cast<size_t>(size) * size, glm::vec4(0.0f)) {}

// Puts the new colour over the old one in premultiplied form. White at alpha 0.55 over opaque
// black gives 0.55 in each colour and 0.55 + 0.45 = 1 in alpha. x and y are not checked; Paint
// keeps them in range.
void IconPainter::Blend(int x, int y, const glm::vec4& c, float coverage) {
    glm::vec4& d = _px[static_cast<size_t>(y) * _size + x];
    float a = c.w * coverage;
    d = glm::vec4(glm::vec3(c) * a, a) + d * (1.0f - a);
}

template <typename ColorAt>
void IconPainter::Paint(const Shape& shape, float grow, ColorAt colorAt) {
    const float pixel = 2.0f / static_cast<float>(_size);  // icon units per pixel
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            // Samples the middle of the pixel and flips y, since rows count downwards while icon
            // units go up.
            glm::vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
            float d = shape(p) - grow;
            // Spreads the edge over one pixel: a distance of 0 gives half coverage, half a pixel
            // inside gives 1, half a pixel outside 0. This relies on shapes returning something
            // close to a true distance near their edge.
            float coverage = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, colorAt(p), coverage);
        }
}

void IconPainter::Fill(const Shape& shape, const glm::vec4& color) {
    Paint(shape, 0.0f, [&](glm::vec2) { return color; });
}

void IconPainter::Outline(const Shape& shape, float width, const glm::vec4& color) {
    Paint(shape, width, [&](glm::vec2) { return color; });
}

void IconPainter::FillGradient(const Shape& shape, const glm::vec4& top, const glm::vec4& bottom) {
    // The blend spans the whole cell, not the shape. A disc of radius 0.84 has at its top 0.84 *
    // 0.5 + 0.5 = 92% of `top`, so parts at the same height get matching shades.
    Paint(shape, 0.0f, [&](glm::vec2 p) { return glm::mix(bottom, top, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); });
}

std::vector<uint8_t> IconPainter::Pixels() const {
    std::vector<uint8_t> out(_px.size() * 4);
    // Adding 0.5 before the cast rounds to the nearest byte instead of down.
    for (size_t i = 0; i < _px.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::clamp(_px[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
    return out;
}

// ---- shapes -----------------------------------------------------------------

IconPainter::Shape IconPainter::Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

IconPainter::Shape IconPainter::Ellipse(glm::vec2 c, glm::vec2 r) {
    // Scaled circle distance: good enough near the edge, which is all that shows.
    return [=](glm::vec2 p) {
        glm::vec2 q = (p - c) / r;
        float k = glm::length(q);
        // Scaling by the smaller radius makes this exact along the short axis. Along the long one
        // it reads too small, so an outline spreads further there. Both radii must be above zero.
        return (k - 1.0f) * std::min(r.x, r.y);
    };
}

IconPainter::Shape IconPainter::Box(glm::vec2 c, glm::vec2 h, float corner) {
    return [=](glm::vec2 p) {
        // Shrinks the box by the corner radius and takes that radius off the distance again, which
        // rounds the corners without changing the outer size. The first term below measures
        // outside the shrunken box, the second inside it.
        glm::vec2 q = glm::abs(p - c) - h + corner;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

IconPainter::Shape IconPainter::Segment(glm::vec2 a, glm::vec2 b, float w) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        // The nearest place along the line, from 0 at a to 1 at b. The small floor avoids dividing
        // by zero when both ends coincide, which then gives a circle.
        float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - w;
    };
}

IconPainter::Shape IconPainter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return [=](glm::vec2 p) {
        glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
        glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
        auto seg = [](glm::vec2 v, glm::vec2 e) {
            return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f);
        };
        glm::vec2 pq0 = seg(v0, e0), pq1 = seg(v1, e1), pq2 = seg(v2, e2);
        // The direction in which the corners run, so clockwise and counter-clockwise triangles
        // both come out negative inside. The corners must differ, as each edge is divided by its
        // squared length.
        float s = (e0.x * e2.y - e0.y * e2.x) > 0.0f ? 1.0f : -1.0f;
        // The minimum is taken for each component by itself: x becomes the smallest squared
        // distance to an edge, y is positive just when the point is on the inner side of all
        // three.
        glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                        glm::vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                               glm::vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
        return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
    };
}

IconPainter::Shape IconPainter::Ring(glm::vec2 c, float r, float w) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - w; };
}

IconPainter::Shape IconPainter::Arc(glm::vec2 c, float r, float w, float fromDeg, float toDeg) {
    float a0 = glm::radians(fromDeg), a1 = glm::radians(toDeg);
    glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0));
    glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        float a = std::atan2(d.y, d.x);
        // Inside the angular range: distance to the circle; else to the nearer end.
        float span = a1 - a0;
        // The angle past the start, brought into 0 to 360 degrees; the two added turns keep fmod's
        // input positive. With an arc from -50 to 50, a point at -30 gives 20, within the span of
        // 100, and one at 180 gives 230, outside it. `toDeg` must not be below `fromDeg`.
        float rel = std::fmod(a - a0 + 4.0f * glm::pi<float>(), glm::two_pi<float>());
        if (rel <= span) return std::abs(glm::length(d) - r) - w;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - w;
    };
}

IconPainter::Shape IconPainter::Star(glm::vec2 c, float outer, float inner, int points) {
    return [=](glm::vec2 p) {
        // Distance to the star polygon's edges, signed by a winding test.
        glm::vec2 d = p - c;
        float best = 1e9f;
        bool inside = false;
        int n = points * 2;
        for (int i = 0; i < n; ++i) {
            auto vert = [&](int k) {
                // Corners alternate between the outer and inner radius, starting with a tip
                // straight up; five points make ten corners, 36 degrees apart.
                float a = glm::half_pi<float>() + glm::pi<float>() * k / points;
                float r = (k % 2 == 0) ? outer : inner;
                return glm::vec2(std::cos(a), std::sin(a)) * r;
            };
            glm::vec2 a = vert(i), b = vert((i + 1) % n);
            glm::vec2 e = b - a, w = d - a;
            glm::vec2 q = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            best = std::min(best, glm::dot(q, q));
            bool c1 = d.y >= a.y, c2 = d.y<b.y, c3 = e.x * w.y> e.y * w.x;
            // Each edge crossed at the point's height, on one side of it, flips the answer, so an
            // odd count means inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
        }
        return std::sqrt(best) * (inside ? -1.0f : 1.0f);
    };
}

IconPainter::Shape IconPainter::Gear(glm::vec2 c, float r, float tooth, int teeth) {
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        float a = std::atan2(d.y, d.x);
        // Flat-topped teeth: a clamped wave around the rim.
        float wave = std::clamp(std::cos(a * teeth) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
        return glm::length(d) - (r + tooth * wave);
    };
}

IconPainter::Shape IconPainter::Union(std::initializer_list<Shape> shapes) {
    // The closure outlives the initializer list, so it needs its own copy of the shapes. An empty
    // list gives a huge distance and paints nothing.
    std::vector<Shape> all(shapes);
    return [all](glm::vec2 p) {
        float d = 1e9f;
        for (const auto& s : all) d = std::min(d, s(p));
        return d;
    };
}

IconPainter::Shape IconPainter::Subtract(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

IconPainter::Shape IconPainter::Intersect(Shape a, Shape b) {
    return [a, b](glm::vec2 p) { return std::max(a(p), b(p)); };
}

IconPainter::Shape IconPainter::Grow(Shape a, float by) {
    return [a, by](glm::vec2 p) { return a(p) - by; };
}

IconPainter::Shape IconPainter::Rotate(Shape a, glm::vec2 c, float degrees) {
    // Turns the sampled point backwards, which makes the shape appear turned forwards,
    // counter-clockwise for positive degrees.
    float r = glm::radians(-degrees);
    float cs = std::cos(r), sn = std::sin(r);
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        return a(c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
    };
}

}  // namespace content
