// Shows a mesh on its object with a material. Content attaches one to every
// visible part of a template; the renderer draws it from the object's world
// matrix each frame while the object is active and this component enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class BlendShapes;

class MeshRenderer : public Component {
public:
    MeshHandle mesh;
    Material material;
    // Hides the mesh without disabling the component (blinking, fading out).
    bool visible = true;
    // Both this and material.castShadows must be on for a shadow.
    bool castShadows = true;

    MeshRenderer() = default;
    MeshRenderer(MeshHandle mesh, const Material& material) : mesh(std::move(mesh)), material(material) {}
    ~MeshRenderer() override;

    void OnEnable() override;
    void OnDisable() override;

    // The morph weights on the same object, if any (found when enabled): the
    // renderer stretches and shifts the mesh by them.
    const BlendShapes* blendShapes() const;

private:
    friend class RenderList;
    int _slot = -1;  // index in the render list while enabled
    Ref<BlendShapes> _blendShapes;
};

}  // namespace engine
