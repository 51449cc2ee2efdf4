// Three one-liners every template file builds with: a named child at a local
// place and turn, a mesh shown on an object, and a trigger box.
#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

namespace content {

inline engine::GameObject& Child(engine::GameObject& parent, const std::string& name, glm::vec3 local = glm::vec3(0.0f),
                                 glm::vec3 eulerDeg = glm::vec3(0.0f)) {
    engine::GameObject& obj = parent.world().CreateGameObject(name, &parent.transform());
    obj.transform().SetLocalPosition(local);
    obj.transform().SetLocalRotation(glm::quat(glm::radians(eulerDeg)));
    return obj;
}

inline engine::MeshRenderer& Show(engine::GameObject& obj, engine::MeshHandle mesh,
                                  glm::vec3 emission = glm::vec3(0.0f)) {
    engine::Material mat;
    mat.emission = emission;
    return obj.AddComponent<engine::MeshRenderer>(std::move(mesh), mat);
}

inline engine::GameObject& Trigger(engine::GameObject& obj, glm::vec3 size, glm::vec3 center) {
    obj.AddComponent<engine::BoxCollider>(size, true).SetCenter(center);
    return obj;
}

}  // namespace content
