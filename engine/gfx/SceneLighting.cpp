/*
 * Enters these settings in the world's render list while the component is enabled.
 */
#include "engine/gfx/SceneLighting.h"

#include "engine/gfx/RenderList.h"

namespace engine {

void SceneLighting::OnEnable() { world().GetSystem<RenderList>().Add(*this); }
void SceneLighting::OnDisable() { world().GetSystem<RenderList>().Remove(*this); }

}  // namespace engine
