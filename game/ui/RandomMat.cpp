/*
 * Picks a material once, in Start; without a renderer nothing happens, and an empty list leaves
 * the renderer's material as it was.
 */
#include "game/ui/RandomMat.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gfx/MeshRenderer.h"

namespace game {

void RandomMat::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (mat.empty()) {
        engine::Log::Warn("[RandomMat] " + gameObject().name + ": no materials to draw from");
        return;
    }
    // The upper bound is excluded: three materials give index 0, 1 or 2.
    renderer->material = mat[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mat.size())))];
}

}  // namespace game
