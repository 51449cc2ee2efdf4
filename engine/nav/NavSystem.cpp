#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"

namespace engine {

namespace {
constexpr float kCornerReached = 0.25f;  // metres: a corner this close counts as passed
constexpr float kRestSlack = 0.02f;      // metres inside the stopping distance that count as arrived
constexpr float kLookAhead = 1.6f;       // metres ahead where a body in the way makes an agent step aside
constexpr float kPersonalSpace = 0.15f;  // metres kept between two bodies' rims
constexpr float kSidestep = 0.9f;        // share of the speed given to stepping aside
constexpr float kPush = 6.0f;            // 1/s: how fast overlapping bodies part
constexpr int kGroundSearchSteps = 60;   // frames between looks for the scene's ground

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }
}  // namespace

void NavSystem::Add(NavAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
}
void NavSystem::Remove(NavAgent& agent) { std::erase(_agents, &agent); }
void NavSystem::Add(NavObstacle& obstacle) {
    if (std::find(_obstacles.begin(), _obstacles.end(), &obstacle) == _obstacles.end()) _obstacles.push_back(&obstacle);
}
void NavSystem::Remove(NavObstacle& obstacle) { std::erase(_obstacles, &obstacle); }

void NavSystem::AfterUpdate(float dt, float) { Step(dt); }

void NavSystem::SyncGround() {
    if (!_ground) {
        // Searching walks every object: only now and then.
        if (_groundSearch-- > 0) return;
        _groundSearch = kGroundSearchSteps;
        _ground = _world.FindObjectOfType<nav::Ground>(true);
        if (!_ground) return;
    }
    nav::GroundMap open = _ground->OpenMap();
    const auto& rects = open.rects();
    const bool same =
        rects.size() == _open.size() &&
        std::equal(rects.begin(), rects.end(), _open.begin(),
                   [](const nav::GroundRect& a, const nav::GroundRect& b) { return a.min == b.min && a.max == b.max; });
    if (same) return;
    _open = rects;
    mesh.Build(_open);
}

const NavMesh& NavSystem::Current() {
    SyncGround();
    return mesh;
}

void NavSystem::Step(float dt) {
    SyncGround();
    if (_agents.empty() || dt <= 0.0f) return;
    _bodies.clear();
    for (NavAgent* a : _agents) _bodies.push_back({a, Flat(a->transform().position()), a->radius, true});
    for (NavObstacle* o : _obstacles) _bodies.push_back({o, Flat(o->transform().position()), o->radius, false});
    // A copy: an agent's object may be switched off by nothing here, but keep
    // the walk safe against lists changing under it all the same.
    std::vector<NavAgent*> agents = _agents;
    for (NavAgent* a : agents) Move(*a, dt);
}

glm::vec2 NavSystem::Avoidance(const NavAgent& agent, glm::vec2 at, glm::vec2 desired) const {
    glm::vec2 steer(0.0f);
    const float want = glm::length(desired);
    const glm::vec2 dir = want > 1e-4f ? desired / want : glm::vec2(0.0f);
    for (const Body& b : _bodies) {
        if (b.who == &agent) continue;
        glm::vec2 off = at - b.at;
        float d = glm::length(off);
        float reach = agent.radius + b.radius + kPersonalSpace;
        if (d < reach) {
            glm::vec2 away = d > 1e-4f ? off / d : glm::vec2(b.agent && b.who < &agent ? 1.0f : -1.0f, 0.0f);
            steer += away * (reach - d) * kPush;
        }
        if (want <= 1e-4f || d > reach + kLookAhead) continue;
        // Ahead and across the way: step aside, to the side it already leans
        // to; head-on, each to its own right, so two walkers part.
        float along = glm::dot(-off, dir);
        if (along <= 0.0f) continue;
        glm::vec2 side(-dir.y, dir.x);
        float lateral = glm::dot(-off, side);
        if (std::fabs(lateral) >= agent.radius + b.radius) continue;
        float sign = lateral < -1e-3f ? 1.0f : -1.0f;
        float closeness = 1.0f - std::clamp((d - reach) / kLookAhead, 0.0f, 1.0f);
        steer += side * sign * want * kSidestep * closeness;
    }
    return steer;
}

void NavSystem::Move(NavAgent& agent, float dt) {
    Transform& t = agent.transform();
    const glm::vec3 pos3 = t.position();
    glm::vec2 at = Flat(pos3);

    if (agent._hasDestination && (agent._dirty || agent._meshVersion != mesh.version())) {
        mesh.FindPath(at, Flat(agent._destination), agent._corners);
        agent._next = 1;
        agent._dirty = false;
        agent._meshVersion = mesh.version();
    }

    glm::vec2 desired(0.0f);
    if (agent._hasDestination && agent._next < agent._corners.size()) {
        while (agent._next + 1 < agent._corners.size() &&
               glm::distance(at, agent._corners[agent._next]) < kCornerReached)
            ++agent._next;
        float remaining = agent.remainingDistance();
        float left = remaining - agent.stoppingDistance;
        if (left > kRestSlack) {
            glm::vec2 to = agent._corners[agent._next] - at;
            float len = glm::length(to);
            float top = std::min(agent.speed, std::sqrt(2.0f * agent.acceleration * left));
            if (len > 1e-5f) desired = to / len * top;
        }
    }

    glm::vec2 steer = Avoidance(agent, at, desired);
    const bool pressed = glm::dot(steer, steer) > 1e-8f;
    if (!pressed && desired == glm::vec2(0.0f) && agent._velocity == glm::vec2(0.0f)) return;  // at rest

    glm::vec2 goal = desired + steer;
    float goalLen = glm::length(goal);
    if (goalLen > agent.speed) goal *= agent.speed / goalLen;
    glm::vec2 dv = goal - agent._velocity;
    float maxDv = agent.acceleration * dt;
    float dvLen = glm::length(dv);
    if (dvLen <= maxDv)
        agent._velocity = goal;
    else
        agent._velocity += dv * (maxDv / dvLen);
    // Exactly still once it has braked: callers test for a velocity of zero.
    if (goal == glm::vec2(0.0f) && glm::length(agent._velocity) <= maxDv) agent._velocity = glm::vec2(0.0f);

    glm::vec2 to = at + agent._velocity * dt;
    if (!mesh.IsWalkable(to)) {
        // Slide along the shore on whichever axis still stands on ground.
        glm::vec2 alongX{to.x, at.y}, alongZ{at.x, to.y};
        if (mesh.IsWalkable(alongX)) {
            to = alongX;
            agent._velocity.y = 0.0f;
        } else if (mesh.IsWalkable(alongZ)) {
            to = alongZ;
            agent._velocity.x = 0.0f;
        } else {
            to = at;
            agent._velocity = glm::vec2(0.0f);
        }
    }
    t.SetPosition({to.x, pos3.y, to.y});

    float v = glm::length(agent._velocity);
    if (agent.updateRotation && v > 0.1f && glm::length(desired) > 0.1f) {
        glm::vec2 face = agent._velocity / v;
        glm::quat want = glm::angleAxis(std::atan2(face.x, face.y), glm::vec3(0, 1, 0));
        glm::quat now = t.rotation();
        float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
        float step = agent.angularSpeed * dt;
        t.SetRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(now, want, step / angle));
    }
}

}  // namespace engine
