#include "engine/gfx/MeshRenderer.h"

#include "engine/anim/BlendShapes.h"
#include "engine/gfx/RenderList.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    // The world disables every component before freeing it; this only guards
    // a component freed some other way while still listed.
    if (_slot >= 0) world().GetSystem<RenderList>().Remove(*this);
}

void MeshRenderer::OnEnable() {
    _blendShapes = GetComponent<BlendShapes>();
    world().GetSystem<RenderList>().Add(*this);
}
const BlendShapes* MeshRenderer::blendShapes() const { return _blendShapes.Get(); }

void MeshRenderer::OnDisable() { world().GetSystem<RenderList>().Remove(*this); }

}  // namespace engine
