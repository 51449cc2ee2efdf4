// The navigation of one world: its walkable ground (a NavMesh built from the
// scene's nav::Ground, again whenever the set of open rectangles changes) and
// the agents and obstacles on it.
//
// Runs in the after-update phase: every enabled agent finds its way when its
// destination or the ground changed, steers toward the next corner, keeps
// clear of the other agents and of the obstacles, and stays on the ground.
// Agents at rest with nobody pressing on them are passed over at once.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/nav/Ground.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;
class NavObstacle;

class NavSystem : public WorldSystem {
public:
    explicit NavSystem(World& world) : _world(world) {}
    static NavSystem& Of(World& world) { return world.GetSystem<NavSystem>(); }

    // Built by hand in tests; in a scene with a nav::Ground it follows that.
    NavMesh mesh;
    // The mesh, brought up to date with the scene's ground first.
    const NavMesh& Current();

    void AfterUpdate(float dt, float unscaledDt) override;
    void Step(float dt);

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);
    size_t agentCount() const { return _agents.size(); }

private:
    void Move(NavAgent& agent, float dt);
    glm::vec2 Avoidance(const NavAgent& agent, glm::vec2 at, glm::vec2 desired) const;

    void SyncGround();

    World& _world;
    Ref<nav::Ground> _ground;
    int _groundSearch = 0;  // steps until the scene is searched for a ground again
    std::vector<nav::GroundRect> _open;
    std::vector<NavAgent*> _agents;
    std::vector<NavObstacle*> _obstacles;
    // Places of every agent and obstacle at the start of the step, so the
    // order agents move in does not change what they see.
    struct Body {
        const void* who;
        glm::vec2 at;
        float radius;
        bool agent;
    };
    std::vector<Body> _bodies;
};

}  // namespace engine
