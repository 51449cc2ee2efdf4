/*
 * Builds a hidden world-space sign over the character and plays a short show on it when the bag
 * fills. AddBagFullMoment makes the sign and gives the component references to it, to its opacity
 * and to the bag's holder. From Start to OnDestroy the component listens to the events hub;
 * BagFull sets _time to zero, and LateUpdate then drives everything from that one clock until
 * kSeconds is reached and _time goes back to -1.
 */
#include "content/ui/BagFullMoment.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/Look.h"
#include "content/Parts.h"
#include "content/icons/Icons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Vocabulary.h"
#include "game/events/EventsManager.h"
#include "game/ui/BillboardFX.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPop = 0.3f;      // seconds to spring up
constexpr float kFade = 0.35f;    // seconds of fading at the end
constexpr float kBob = 0.12f;     // metres up and down
constexpr float kBobRate = 7.0f;  // radians per second
constexpr float kSwell = 0.35f;   // the bag grows by this share at the top of the swell
constexpr float kSwellSeconds = 0.5f;
// The 440 by 130 unit sign comes out about 2.29 by 0.68 metres.
constexpr float kSignScale = 0.0052f;  // metres per canvas unit

// Maps 0 to 0 and 1 to 1 but overshoots between: near t = 0.58 it returns about 1.1, so the sign
// grows a tenth too large and settles back.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

BagFullMoment& AddBagFullMoment(engine::GameObject& player, engine::GameObject& bagHolder) {
    engine::World& w = player.world();
    engine::GameObject& sign = Child(player, "BagFullSign", {0.0f, BagFullMoment::kSignHeight, 0.0f});
    auto& rect = sign.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({440, 130});
    sign.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    sign.transform().SetLocalScale(vec3(kSignScale));
    sign.AddComponent<game::BillboardFX>();
    auto& group = sign.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    engine::RectTransform& panel = Ui(w, "Panel", &rect, vec2(0.5f), vec2(0.5f), vec2(0), {440, 130});
    Picture(panel, IconSprite(Icon::Panel), Hex(0xF0433A), engine::Image::Type::Sliced);
    engine::RectTransform& icon = Ui(w, "Icon", &panel, {0.0f, 0.5f}, {0.0f, 0.5f}, {20, 0}, {96, 96});
    Picture(icon, IconSprite(Icon::TrashBag)).preserveAspect = true;
    engine::RectTransform& words = Ui(w, "Words", &panel, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20, 0}, {300, 110});
    Label(words, "BAG FULL!", 62, Hex(0xFFFFFF));
    sign.SetActive(false);

    auto& moment = player.AddComponent<BagFullMoment>();
    moment.sign = &sign;
    moment.signGroup = &group;
    moment.bagHolder = &bagHolder;
    return moment;
}

void BagFullMoment::Start() {
    if (auto* hub = game::EventsManager::Instance) hub->ActionGameEvent.Subscribe(this, &BagFullMoment::OnGameEvent);
}

void BagFullMoment::OnDestroy() {
    if (auto* hub = game::EventsManager::Instance) hub->ActionGameEvent.Unsubscribe(this, &BagFullMoment::OnGameEvent);
}

// A second BagFull during a show restarts it from zero rather than queueing another.
void BagFullMoment::OnGameEvent(game::GameEvents e) {
    if (e != game::GameEvents::BagFull) return;
    _time = 0.0f;
    if (engine::GameObject* s = sign.Get()) s->SetActive(true);
}

// After the bag's holder has set its size for the frame.
void BagFullMoment::LateUpdate() {
    if (_time < 0.0f) return;
    _time += engine::Time::deltaTime;
    if (engine::GameObject* holder = bagHolder.Get(); holder && _time < kSwellSeconds) {
        // Multiplies the size the holder has now, so that size must be written anew each frame;
        // otherwise the factors would pile up. Halfway, at 0.25 s, the factor is 1.35, and it is
        // back to 1 at 0.5 s.
        const float swell = 1.0f + kSwell * std::sin(3.14159265f * _time / kSwellSeconds);
        holder->transform().SetLocalScale(holder->transform().localScale() * swell);
    }
    engine::GameObject* s = sign.Get();
    if (!s) return;
    if (_time >= kSeconds) {
        s->SetActive(false);
        _time = -1.0f;
        return;
    }
    s->transform().SetLocalScale(vec3(kSignScale * EaseOutBack(std::min(_time / kPop, 1.0f))));
    s->transform().SetLocalPosition({0.0f, kSignHeight + kBob * std::sin(_time * kBobRate), 0.0f});
    // Full opacity until 1.45 s, then a straight fade: 0.5 at 1.625 s and 0 at 1.8 s.
    if (engine::CanvasGroup* g = signGroup.Get()) g->alpha = std::clamp((kSeconds - _time) / kFade, 0.0f, 1.0f);
}

}  // namespace content
