// A tiny vector painter for icons: shapes are signed-distance functions in a
// square from -1 to 1 (y up), filled with antialiased edges into one cell of
// RGBA pixels. Later fills go over earlier ones.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Look.h"

namespace content {

// The house style of every icon: the house ink for every outline, drawn this
// wide (icon units), and the white shine on top.
constexpr glm::vec4 kIconInk = kInk;
constexpr float kIconLine = 0.075f;
constexpr glm::vec4 kIconShine = Hex(0xFFFFFF, 0.55f);

class IconPainter {
public:
    // Negative inside, positive outside, in icon units (the cell is 2 wide).
    using Shape = std::function<float(glm::vec2)>;

    explicit IconPainter(int size);

    void Fill(const Shape& shape, const glm::vec4& color);
    // The shape grown by `width` icon units, for dark outlines behind the parts.
    void Outline(const Shape& shape, float width, const glm::vec4& color);
    // Fills with a vertical blend from `bottom` to `top` colour.
    void FillGradient(const Shape& shape, const glm::vec4& top, const glm::vec4& bottom);

    int size() const { return _size; }
    // Premultiplied RGBA (so filtered edges never pick up the colour of
    // empty pixels), row 0 at the top.
    std::vector<uint8_t> Pixels() const;

    // ---- shapes -------------------------------------------------------------
    static Shape Circle(glm::vec2 centre, float radius);
    static Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
    static Shape Box(glm::vec2 centre, glm::vec2 halfSize, float corner = 0.0f);
    // A thick line with round ends.
    static Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
    static Shape Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    static Shape Ring(glm::vec2 centre, float radius, float halfWidth);
    // Part of a ring from `fromDeg` to `toDeg` (0 = +x, counter-clockwise), round ends.
    static Shape Arc(glm::vec2 centre, float radius, float halfWidth, float fromDeg, float toDeg);
    static Shape Star(glm::vec2 centre, float outer, float inner, int points);
    static Shape Gear(glm::vec2 centre, float radius, float tooth, int teeth);
    static Shape Union(std::initializer_list<Shape> shapes);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Grow(Shape a, float by);
    static Shape Rotate(Shape a, glm::vec2 centre, float degrees);

private:
    void Blend(int x, int y, const glm::vec4& c, float coverage);
    template <typename ColorAt>
    void Paint(const Shape& shape, float grow, ColorAt colorAt);

    int _size;
    std::vector<glm::vec4> _px;  // premultiplied while painting
};

}  // namespace content
