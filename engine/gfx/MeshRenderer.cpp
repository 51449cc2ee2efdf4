#include "engine/gfx/MeshRenderer.h"

#include "engine/gfx/RenderList.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    // The world disables every component before freeing it; this only guards
    // a component freed some other way while still listed.
    if (_slot >= 0) world().GetSystem<RenderList>().Remove(*this);
}

void MeshRenderer::OnEnable() { world().GetSystem<RenderList>().Add(*this); }
void MeshRenderer::OnDisable() { world().GetSystem<RenderList>().Remove(*this); }

}  // namespace engine
