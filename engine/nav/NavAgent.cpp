/*
 * Stores where an agent should go and marks its way for a new search instead of searching at once.
 * While that mark is set, the distance left is a straight line; afterwards it is summed over the
 * remaining corners. Agents and obstacles join the world's NavSystem when enabled and leave it
 * when disabled.
 */
#include "engine/nav/NavAgent.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
constexpr float kRepathDistance = 0.1f;  // metres a destination moves before the way is found again
}

void NavAgent::SetDestination(glm::vec3 target) {
    // Height is ignored. The comparison is with the stored destination, not the last request, so
    // small moves add up until they pass the limit.
    if (_hasDestination &&
        glm::distance(glm::vec2(target.x, target.z), glm::vec2(_destination.x, _destination.z)) < kRepathDistance)
        return;
    _destination = target;
    _hasDestination = true;
    _dirty = true;
}

void NavAgent::ResetPath() {
    _hasDestination = false;
    _dirty = false;
    _corners.clear();
}

float NavAgent::remainingDistance() const {
    if (!_hasDestination) return 0.0f;
    if (_dirty) {
        // Not walked yet this frame: the straight line is the best guess.
        glm::vec3 p = transform().position();
        return glm::distance(glm::vec2(p.x, p.z), glm::vec2(_destination.x, _destination.z));
    }
    if (_next >= _corners.size()) return 0.0f;
    glm::vec3 p = transform().position();
    float d = glm::distance(glm::vec2(p.x, p.z), _corners[_next]);
    for (size_t i = _next + 1; i < _corners.size(); ++i) d += glm::distance(_corners[i - 1], _corners[i]);
    return d;
}

void NavAgent::Warp(glm::vec3 position) {
    transform().SetPosition(position);
    _velocity = glm::vec2(0.0f);
    // The destination survives the jump; only the way to it is found again.
    if (_hasDestination) _dirty = true;
}

void NavAgent::OnEnable() { NavSystem::Of(world()).Add(*this); }
void NavAgent::OnDisable() {
    _velocity = glm::vec2(0.0f);
    NavSystem::Of(world()).Remove(*this);
}

void NavObstacle::OnEnable() { NavSystem::Of(world()).Add(*this); }
void NavObstacle::OnDisable() { NavSystem::Of(world()).Remove(*this); }

}  // namespace engine
