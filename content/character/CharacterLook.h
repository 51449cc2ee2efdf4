// Hangs the meshes of a townsperson on the parts of a character skeleton: a
// rounded torso, a big head with hair and eyes, sleeves with hands, trousers
// with shoes, and the backpack. Colours come from the look; the parts share
// meshes across characters, so a crowd costs a handful of draws.
#pragma once

#include <glm/vec3.hpp>

#include "content/character/CharacterRig.h"

namespace content {

struct CharacterLook {
    glm::vec3 shirt{0.49f, 0.33f, 1.0f};
    glm::vec3 trousers{0.2f, 0.27f, 0.55f};
    glm::vec3 skin{1.0f, 0.82f, 0.66f};
    glm::vec3 hair{0.35f, 0.22f, 0.15f};
    glm::vec3 bag{1.0f, 0.79f, 0.24f};

    // Adds a MeshRenderer to each part of the rig's skeleton.
    void Dress(CharacterRig& rig) const;
};

}  // namespace content
