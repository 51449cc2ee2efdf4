// Keeps the canvases of one world and walks their trees for drawing and for
// pointer hits, so neither searches the scene. At the end of every frame
// (after the camera brain has moved the camera in LateUpdate) it refreshes the
// screen canvases. A world system (world.GetSystem<UISystem>()).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Canvas;
class Graphic;

class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world) {}

    // Registers a canvas; returns its creation order.
    uint64_t Add(Canvas& canvas);
    // Active root canvases, back to front.
    std::vector<Canvas*> RootCanvasesInDrawOrder();

    // A graphic as it appears: the opacity of the groups above it multiplied,
    // and whether a group lets the finger through.
    struct GraphicEntry {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
    };
    // Active, enabled graphics under `canvas`, back to front (hierarchy order).
    void CollectGraphics(Canvas& canvas, std::vector<GraphicEntry>& out) const;

    void RefreshAll();
    void EndOfFrame() override { RefreshAll(); }

private:
    std::vector<Ref<Canvas>> _canvases;
    uint64_t _next = 0;
};

}  // namespace engine
