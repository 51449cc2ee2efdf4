/*
 * Keeps the light in the world's RenderList from OnEnable until OnDisable removes it.
 */
#include "engine/gfx/DirectionalLight.h"

#include "engine/gfx/RenderList.h"

namespace engine {

void DirectionalLight::OnEnable() { world().GetSystem<RenderList>().Add(*this); }
void DirectionalLight::OnDisable() { world().GetSystem<RenderList>().Remove(*this); }

}  // namespace engine
