/*
 * Moves a coin through two phases, told apart by isMagnet and isDissapearing: the pull toward the
 * character, then the flight to the HUD icon. OnTriggerEnter starts the pull for the vacuum or
 * goes straight to the flight for the player, while show-only coins ignore triggers and start the
 * flight from a routine. Dissapear is the one way into the flight, and Update ends it by paying
 * and destroying the coin.
 */
#include "game/economy/Coins.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Collaborators.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

namespace {

constexpr float kSpinDegreesPerSecond = 150.0f;
constexpr float kReachCharacter = 0.25f;  // metres: close enough to leave for the HUD
constexpr float kReachIcon = 0.5f;
constexpr float kUpAcceleration = 10.0f;
constexpr float kSmallestScale = 0.7f;

void PlayCoin() {
    if (auto* sfx = SFXManager::Instance) sfx->PlayCoin();
}

}  // namespace

void Coins::Start() {
    point = Character();
    coinUI = world().FindWithTag("CoinIconUI");
    // Overrides any speed set on the component before this point.
    speed = 6.0f;
    if (autoDestroy) StartRoutine("CollectCoin", CollectCoin());
}

// The character is whoever registered as the player; a scene without one
// still has its body tagged "Player".
engine::GameObject* Coins::Character() {
    if (point) return point.Get();
    if (auto* p = IPlayerController::Instance)
        if (engine::Transform* t = p->PlayerTransform()) return &t->gameObject();
    return world().FindWithTag("Player");
}

engine::GameObject* Coins::Icon() {
    // Looked up again while missing, so an icon that appears after the coin is still found.
    if (!coinUI) coinUI = world().FindWithTag("CoinIconUI");
    return coinUI.Get();
}

void Coins::Update() {
    const float dt = engine::Time::deltaTime;
    if (auto* model = coinObject.Get()) model->transform().Rotate({0.0f, 0.0f, kSpinDegreesPerSecond * dt});

    engine::Transform& self = transform();
    if (isMagnet) {
        engine::GameObject* target = Character();
        if (!target) return;  // the character is gone: the coin stays where it is
        glm::vec3 to = target->transform().position();
        float d = glm::distance(self.position(), to);
        if (d > kReachCharacter) {
            // Covers a share of the remaining way, so the coin slows as it closes in: at 0.02 s
            // and speed 6 it moves 12 percent of the gap. The clamp keeps a long frame from
            // overshooting.
            self.SetPosition(glm::mix(self.position(), to, std::clamp(dt * speed, 0.0f, 1.0f)));
        } else if (!isDissapearing) {
            Dissapear();
        }
    } else if (isDissapearing) {
        engine::GameObject* icon = Icon();
        // Without a HUD icon the coin counts as arrived, so no coin is lost.
        float d = icon ? glm::distance(self.position(), icon->transform().position()) : 0.0f;
        // A missing icon gives a distance of 0 and never enters this branch, which is why the icon
        // can be used below without a check.
        if (d > kReachIcon) {
            upSpeed += dt * kUpAcceleration;
            self.SetPosition(
                glm::mix(self.position(), icon->transform().position(), std::clamp(dt * upSpeed, 0.0f, 1.0f)));
            // The scale follows the distance left: from a start of 10, a distance of 8 gives 0.8,
            // and anything under 7 stays at 0.7.
            float s = iniDistance > 0.0f ? std::max(d / iniDistance, kSmallestScale) : 1.0f;
            self.SetLocalScale(glm::vec3(s));
        } else {
            if (!autoDestroy)
                if (auto* hub = EventsManager::Instance) hub->OnCashChanged(1);
            PlayCoin();
            world().Destroy(&gameObject());
        }
    }
}

void Coins::OnTriggerEnter(engine::Collider& other) {
    if (autoDestroy) return;
    if (other.CompareTag("Vacuum") && !isMagnet && !isDissapearing) {
        isMagnet = true;
        MagnetOn();
    } else if (other.CompareTag("Player") && !isDissapearing) {
        Dissapear();
    }
}

void Coins::MagnetOn() {
    // Update sets the position itself from here on, so gravity and forces must no longer move the
    // body.
    if (auto* body = rb.Get()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
}

void Coins::Dissapear() {
    if (isDissapearing) return;
    // Update tests isMagnet first, so leaving it set would keep the coin chasing the character
    // instead of flying up.
    isMagnet = false;
    isDissapearing = true;
    MagnetOn();
    PlayCoin();
    engine::GameObject* icon = Icon();
    iniDistance = icon ? glm::distance(transform().position(), icon->transform().position()) : 0.0f;
}

engine::Routine Coins::CollectCoin() {
    co_await engine::WaitForSeconds(1.0f);
    // A random starting rate between 1 and 4, so coins released together do not rise in step.
    upSpeed = engine::Random::Range(1.0f, 4.0f);
    Dissapear();
}

}  // namespace game
