// The mood of a scene around the sun: the sky gradient behind everything,
// sky-and-ground ambient light, the rim light that outlines shapes against
// the background, and the fog that melts the distance into the horizon.
// Without one in the scene the renderer uses these defaults.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class SceneLighting : public Component {
public:
    glm::vec3 skyTop{0.33f, 0.64f, 0.98f};
    glm::vec3 skyHorizon{0.78f, 0.91f, 1.0f};
    // Ambient from above (skyAmbient) and from below (groundAmbient), blended by the surface normal.
    glm::vec3 skyAmbient{0.62f, 0.74f, 0.95f};
    glm::vec3 groundAmbient{0.55f, 0.47f, 0.40f};
    float ambientIntensity = 0.55f;
    glm::vec3 rimColor{1.0f, 0.97f, 0.9f};
    float rimStrength = 0.28f;
    // Linear fog between these distances from the camera, in metres, toward fogColor.
    glm::vec3 fogColor{0.78f, 0.9f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 90.0f;
    // Colourfulness of the final picture: 1 = as lit, above 1 = more saturated.
    float saturation = 1.12f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
