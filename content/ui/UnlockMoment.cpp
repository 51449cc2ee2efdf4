/*
 * Watches one buyable piece and, in the frame its unlocked flag turns true, stages a short
 * celebration of a temporary camera, a confetti burst and a title. Start records the flag and
 * works out the point to look at. Update polls the flag, then runs the moment off one clock,
 * _time, until the title goes at 2.4 seconds and Finish removes the camera at 2.6. The count
 * s_playing is shared by the instances and keeps a second moment from starting during the first.
 * The confetti lies outside that clock, since it gets its own delayed destroy when it is made.
 */
#include "content/ui/UnlockMoment.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/Look.h"
#include "content/icons/Icons.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/progression/Unlockeable.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Seen from the gameplay camera's side, a little closer.
constexpr vec3 kCameraOffset{0.0f, 12.0f, -9.5f};
constexpr float kCameraFieldOfView = 44.0f;
constexpr float kConfettiSeconds = 3.5f;  // the last paper has landed by then
constexpr float kTitlePop = 0.35f;        // seconds to spring up to full size
constexpr float kTitleFade = 0.4f;        // seconds of fading at the end
// The name's place: under the HUD's top rows, over the character.
constexpr vec2 kTitleAnchor{0.5f, 0.68f};

// Papers of two colours each, so the burst reads as many colours.
constexpr unsigned kConfettiColours[][2] = {
    {0xFF4F8B, 0xFFC83D}, {0x3CCBFF, 0x7C4DFF}, {0x32D96A, 0xFFFFFF}, {0xFF7A1A, 0xFFE27A}};

// Runs from 0 at t = 0 to 1 at t = 1 and overshoots on the way: at t = 0.5 it gives about 1.09,
// which makes the title spring past full size and settle back. The caller must keep t at or below
// 1.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

// Raised in Play and lowered once per moment, by Finish or by OnDestroy, whichever comes first.
int UnlockMoment::s_playing = 0;

void UnlockMoment::Start() {
    game::Unlockeable* piece = gameObject().GetComponent<game::Unlockeable>();
    _piece = piece;
    // Remembering the loaded state is what keeps a piece that starts out unlocked quiet.
    _wasUnlocked = piece && piece->isUnlocked;
    // The middle of what the piece builds, hidden or not: its meshes' boxes.
    _focus = transform().position() + vec3(0.0f, 1.0f, 0.0f);
    engine::GameObject* built = piece ? piece->whenUnlocked.Get() : nullptr;
    if (!built) return;
    // An inside-out box, so the first mesh's bounds replace both corners. The flag `any` tells
    // whether that happened; without a mesh the default focus, one unit above the pad, stays.
    WorldBox all{vec3(1e30f), vec3(-1e30f)};
    bool any = false;
    for (auto* r : built->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!r->mesh) continue;
        const WorldBox b = BoundsInWorld(*r);
        all.lo = glm::min(all.lo, b.lo);
        all.hi = glm::max(all.hi, b.hi);
        any = true;
    }
    // Centred across the ground, but the height is the top of the box capped at 2: a building 5
    // high is looked at from 2, a crate 1.2 high from 1.2.
    if (any) _focus = vec3((all.lo.x + all.hi.x) * 0.5f, std::min(all.hi.y, 2.0f), (all.lo.z + all.hi.z) * 0.5f);
}

void UnlockMoment::Update() {
    if (!_playing) {
        const game::Unlockeable* piece = _piece.Get();
        if (!piece || _wasUnlocked || !piece->isUnlocked) return;
        _wasUnlocked = true;
        // Of two pieces unlocked in the same frame, the first to update has already raised the
        // count in Play, so the second ends here.
        if (AnyPlaying())
            SetEnabled(false);  // several at once: the first one speaks for all
        else
            Play();
        return;
    }
    _time += engine::Time::deltaTime;
    if (engine::RectTransform* rt = _titleRect.Get())
        rt->transform().SetLocalScale(vec3(EaseOutBack(std::min(_time / kTitlePop, 1.0f))));
    // Above 1 before the clamp until 2.0 seconds, so the title stays opaque, then falls to 0 at
    // 2.4; at 2.2 it is 0.5.
    if (engine::CanvasGroup* group = _titleGroup.Get())
        group->alpha = std::clamp((kTitleSeconds - _time) / kTitleFade, 0.0f, 1.0f);
    if (_time >= kTitleSeconds)
        if (engine::GameObject* t = _title.Get()) {
            world().Destroy(t);
            // Cleared so that neither a later frame nor Finish destroys the title again.
            _title = nullptr;
        }
    if (_time >= kCameraSeconds) Finish();
}

void UnlockMoment::Play() {
    _playing = true;
    ++s_playing;
    _time = 0.0f;
    engine::World& w = world();

    engine::GameObject& cam = w.CreateGameObject("CM Unlock");
    cam.transform().SetPosition(_focus + kCameraOffset);
    cam.transform().LookAt(_focus);
    auto& vcam = cam.AddComponent<engine::VirtualCamera>();
    vcam.priority = kCameraPriority;
    vcam.fieldOfView = kCameraFieldOfView;
    _camera = &cam;

    engine::GameObject& confetti = w.CreateGameObject("Confetti");
    confetti.transform().SetPosition(_focus + vec3(0.0f, 0.5f, 0.0f));
    // One system per colour pair, since each system draws its start colour from a single range.
    // Four pairs of 28 make 112 papers.
    for (const auto& pair : kConfettiColours) {
        engine::GameObject& papers = w.CreateGameObject("Papers", &confetti.transform());
        auto& ps = papers.AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.looping = false;
        // With no rate and no looping, the single Emit below is the only source of papers.
        ps.emission.rateOverTime = 0.0f;
        ps.simulationSpace = engine::ParticleSimulationSpace::World;
        ps.startLifetime = engine::MinMaxFloat(2.0f, 2.8f);
        ps.startSpeed = engine::MinMaxFloat(6.0f, 10.0f);
        ps.startSize = engine::MinMaxFloat(0.18f, 0.3f);
        ps.startColor = engine::MinMaxColor(Hex(pair[0]), Hex(pair[1]));
        ps.gravityModifier = 0.55f;
        ps.shape.angle = 32.0f;
        ps.shape.radius = 0.8f;
        ps.shape.rotation = glm::quat(glm::radians(vec3(-90.0f, 0.0f, 0.0f)));  // up
        ps.colorOverLifetime.keys = {{0.0f, vec4(1)}, {0.8f, vec4(1)}, {1.0f, vec4(1, 1, 1, 0)}};
        ps.maxParticles = kConfettiPerColour;
        ps.Emit(kConfettiPerColour);
    }
    // The longest paper life is 2.8 seconds, so 3.5 outlasts them all. The burst also outlives the
    // camera, and Finish leaves it alone.
    w.Destroy(&confetti, kConfettiSeconds);
    _confetti = &confetti;

    // The name, on the HUD so it goes when the HUD does (an offer, an ad).
    game::GameController* gc = game::GameController::Instance;
    engine::CanvasGroup* hud = gc ? gc->UIIngame.Get() : nullptr;
    auto* hudRect = hud ? hud->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Without a name or a HUD the camera and confetti still play; the title references stay empty
    // and Update passes over them.
    if (title.empty() || !hudRect) return;
    engine::RectTransform& root = Ui(w, "UnlockTitle", hudRect, kTitleAnchor, vec2(0.5f), vec2(0), {1000, 270});
    // Starts at nothing because Update first scales it on the next frame; at full size it would
    // flash for one frame before the pop.
    root.transform().SetLocalScale(vec3(0.0f));
    _titleGroup = &root.gameObject().AddComponent<engine::CanvasGroup>();
    _titleGroup->blocksRaycasts = false;
    engine::RectTransform& ribbon = Ui(w, "Ribbon", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -10}, {420, 78});
    Picture(ribbon, IconSprite(Icon::Panel), Hex(0xFFC83D), engine::Image::Type::Sliced);
    Label(Ui(w, "Unlocked", &ribbon, vec2(0.5f), vec2(0.5f), vec2(0), {400, 70}), "UNLOCKED!", 46, Hex(0x2B2540));
    engine::RectTransform& name = Ui(w, "Name", &root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {1000, 160});
    ShadowedLabel(w, name, title, 104, Hex(0xFFFFFF));
    _titleRect = &root;
    _title = &root.gameObject();
}

void UnlockMoment::OnDestroy() {
    // A piece destroyed in mid-moment must give its count back, or AnyPlaying would stay true and
    // silence the later ones. After Finish the flag is already false, so the count is not lowered
    // twice.
    if (_playing) --s_playing;
    _playing = false;
}

void UnlockMoment::Finish() {
    if (engine::GameObject* c = _camera.Get()) world().Destroy(c);
    if (engine::GameObject* t = _title.Get()) world().Destroy(t);
    _camera = nullptr;
    _title = nullptr;
    _playing = false;
    --s_playing;
    SetEnabled(false);  // bought for good: nothing more to watch
}

}  // namespace content
