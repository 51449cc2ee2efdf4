// Everything a world asks the renderer to draw: the enabled mesh renderers,
// lights and lighting settings. Components add themselves when enabled and
// leave when disabled, so the renderer never searches the scene. A world
// system (world.GetSystem<RenderList>()); main thread only.
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class MeshRenderer;
class DirectionalLight;
class SceneLighting;

class RenderList : public WorldSystem {
public:
    explicit RenderList(World& world) {}

    const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
    // The first enabled light / settings win; null when the scene has none.
    DirectionalLight* light() const { return _lights.empty() ? nullptr : _lights.front(); }
    SceneLighting* lighting() const { return _lighting.empty() ? nullptr : _lighting.front(); }

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(DirectionalLight& l);
    void Remove(DirectionalLight& l);
    void Add(SceneLighting& s);
    void Remove(SceneLighting& s);

private:
    std::vector<MeshRenderer*> _renderers;  // unordered (swap-removed)
    std::vector<DirectionalLight*> _lights;
    std::vector<SceneLighting*> _lighting;
};

}  // namespace engine
