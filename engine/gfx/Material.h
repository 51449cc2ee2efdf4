// How a surface looks: colour, glow, opacity and whether it takes part in the
// light and the shadows. Plain values, copied into each MeshRenderer; the
// renderer batches objects whose mesh and surface kind match and passes the
// colours per copy, so a street of differently coloured bins is one draw.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Material {
    // As it should look in full sun; alpha is the opacity of transparent materials.
    glm::vec4 baseColor{1.0f};
    // Added on top of the lit colour (signs, coins, lamps); 0 = none.
    glm::vec3 emission{0.0f};
    // Blended and drawn after the solid objects, farthest first.
    bool transparent = false;
    // Shows baseColor as is, without sun, ambient, rim or shadow (fog still applies).
    bool unlit = false;
    bool castShadows = true;
    // Whether the sun's shadows fall on it. Off for surfaces no one sees a
    // shadow on (under the water): each pixel of them then costs less.
    bool receiveShadows = true;
    // Animated ripples, glints and a fresnel edge: for water surfaces.
    bool water = false;

    static Material Color(const glm::vec3& rgb) { return Material{glm::vec4(rgb, 1.0f)}; }
    static Material Color(float r, float g, float b) { return Color(glm::vec3(r, g, b)); }
    // A hex colour like 0xFFB020.
    static Material Hex(unsigned rgb) {
        return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
    }
};

}  // namespace engine
