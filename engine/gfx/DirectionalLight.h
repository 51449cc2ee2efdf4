// The sun: one directional light that lights the scene and casts its
// shadows. The first enabled light of the scene is the one used.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    // The way the light travels (from the sun toward the ground); normalized on use.
    glm::vec3 direction{-0.45f, -1.0f, -0.35f};
    glm::vec3 color{1.0f, 0.94f, 0.82f};
    float intensity = 1.0f;
    bool shadows = true;
    // Filtered, wide shadow edges instead of hard ones.
    bool softShadows = true;
    // 0 = no darkening in shadow, 1 = only ambient light remains.
    float shadowStrength = 0.75f;
    // Shadows are drawn on the ground the camera sees up to this many metres
    // away from it; beyond, things are unshadowed (and usually in the fog).
    float shadowDistance = 45.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
