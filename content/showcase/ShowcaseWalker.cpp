/*
 * Turns the stick into a ground direction relative to the camera, passes the wanted step through
 * Blocked, then turns the character and times its footsteps. Collect runs last, so it measures
 * from the position just reached. The pickups are listed once in Start, and one spawned later is
 * not collected. A missing joystick, animator or sound source just drops its part.
 */
#include "content/showcase/ShowcaseWalker.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/audio/Sounds.h"
#include "content/showcase/ShowcasePickup.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace content {

void ShowcaseWalker::Start() {
    for (ShowcasePickup* p : world().FindObjectsOfType<ShowcasePickup>()) _pickups.push_back(p);
}

void ShowcaseWalker::Update() {
    float dt = engine::Time::deltaTime;
    glm::vec2 stick = joystick ? joystick->direction() : glm::vec2(0.0f);
    float amount = std::min(glm::length(stick), 1.0f);
    // The dead zone also keeps dir from being normalized at zero length.
    bool moving = amount > 0.08f;

    if (moving) {
        // Screen up is the camera's forward flattened onto the ground.
        glm::vec3 fwd(0, 0, 1), right(1, 0, 0);
        if (engine::Camera* cam = engine::Camera::main()) {
            glm::vec3 f = cam->transform().forward();
            f.y = 0.0f;
            // A camera looking straight down has no forward on the ground, so the world axes stay
            // in use.
            if (glm::length(f) > 1e-3f) {
                fwd = glm::normalize(f);
                right = glm::vec3(fwd.z, 0.0f, -fwd.x);
            }
        }
        glm::vec3 dir = glm::normalize(fwd * stick.y + right * stick.x);
        glm::vec3 from = transform().position();
        glm::vec3 pos = Blocked(from, from + dir * speed * amount * dt);
        transform().SetPosition(pos);

        glm::quat want = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));
        glm::quat now = transform().rotation();
        float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
        // The share of the remaining angle this frame may cover: at 720 degrees per second and dt
        // 0.02, 14.4 of 90 degrees gives t = 0.16.
        float t = angle > 1e-3f ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
        transform().SetRotation(glm::slerp(now, want, t));

        // Half stick runs the timer at half speed, so steps come every 0.6 s instead of 0.3.
        _stepTimer -= dt * amount;
        if (_stepTimer <= 0.0f && steps) {
            _stepTimer = stepInterval;
            auto clips = Sounds::Footsteps();
            if (!clips.empty()) steps->PlayOneShot(clips[static_cast<size_t>(_step++) % clips.size()], 0.5f);
        }
    } else {
        _stepTimer = 0.0f;
    }
    if (animator) animator->SetBool("walk", moving);
    Collect();
}

glm::vec3 ShowcaseWalker::Blocked(glm::vec3 from, glm::vec3 to) const {
    glm::vec2 p(to.x, to.z);
    if (glm::length(p) > walkRadius) p = glm::normalize(p) * walkRadius;
    for (const Obstacle& o : obstacles) {
        glm::vec2 d = p - o.centre;
        float len = glm::length(d);
        // Pushing out to the rim lets the character slide round an obstacle; at its exact centre
        // there is no direction, so +x is taken.
        if (len < o.radius) p = o.centre + (len > 1e-4f ? d / len : glm::vec2(1, 0)) * o.radius;
    }
    // Off the bridge, the banks hold the character on its side of the river.
    bool onBridge = p.y > bridgeMinZ && p.y < bridgeMaxZ;
    // p.y holds z here. Equal river edges switch the river off. The bank is chosen by where the
    // step began; a start between the banks, as when leaving the bridge sideways, goes to the
    // nearer one.
    if (riverMaxX > riverMinX && !onBridge && p.x > riverMinX && p.x < riverMaxX)
        p.x = from.x <= riverMinX
                  ? riverMinX
                  : (from.x >= riverMaxX ? riverMaxX : (p.x < (riverMinX + riverMaxX) * 0.5f ? riverMinX : riverMaxX));
    return {p.x, to.y, p.y};
}

void ShowcaseWalker::Collect() {
    glm::vec3 me = transform().position();
    for (auto& ref : _pickups) {
        ShowcasePickup* p = ref.Get();
        if (!p) continue;
        glm::vec3 d = p->transform().position() - me;
        // Height is left out, so a coin's bobbing does not change its reach.
        if (d.x * d.x + d.z * d.z > p->reach * p->reach) continue;
        if (p->kind == ShowcasePickup::Kind::Coin) {
            if (hud) hud->AddCoins(1);
        } else if (!hud || !hud->AddLitter(1)) {
            continue;  // the backpack is full: the litter stays
        }
        world().Destroy(&p->gameObject());
        ref.Reset();
    }
    if (bagShape && hud && bagShape->blendShapeCount() > 0)
        bagShape->SetBlendShapeWeight(0, 100.0f * static_cast<float>(hud->bag) / std::max(hud->capacity, 1));
}

}  // namespace content
