/*
 * Carries one piece of trash from its pile to collection. Start detaches the piece and looks up
 * the nozzle, the character, the vacuum and the material's HUD box. Trigger events then set the
 * flags that Update reads: a normal piece goes through UpdateNormal to the nozzle, a material item
 * through UpdateMaterial to the character and on to the box. A piece with nothing to do pauses its
 * updates until the next trigger entry. Counting happens in Collect alone, where _collected limits
 * it to once per piece.
 */
#include "game/player/TrashController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/events/EventsManager.h"
#include "game/player/PileRoot.h"
#include "game/player/TrashCollaborators.h"
#include "game/ui/SFXManager.h"

namespace game {

namespace {

// A controller without its curves is content gone wrong; a flat 1 keeps the
// pieces moving at the power term and at their own size instead of vanishing.
float EvaluateOrOne(const engine::AnimationCurve& curve, float t) { return curve.empty() ? 1.0f : curve.Evaluate(t); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void TrashController::Awake() {
    rigidbody = GetComponent<engine::Rigidbody>();
    collider = GetComponent<engine::Collider>();
    if (engine::Transform* parent = transform().parent()) {
        // Place and size are recorded here so that Start can tell whether the pile has been
        // rescaled in between.
        _bornParentScale = parent->lossyScale();
        _bornOffset = transform().position() - parent->position();
        _bornScale = transform().lossyScale();
    }
}

void TrashController::Start() {
    // A piece lives on its own so that its pile stops counting it as a child.
    if (engine::Transform* parent = transform().parent()) {
        // A group that pops in from zero scale would otherwise leave its pieces
        // at zero size on its origin: they keep the place and size they were made with.
        bool shrunk = parent->lossyScale() != _bornParentScale;
        glm::vec3 parentPosition = parent->position();
        // Asked before SetParent, since afterwards the piece has no parent to start from.
        engine::GameObject* emptied = BarePileRootLeftBy(gameObject());
        transform().SetParent(nullptr, true);
        if (emptied) world().Destroy(emptied);
        if (shrunk) {
            // With the pile at x 10 and a recorded offset of 2, the piece goes to x 12; a pile at
            // zero scale had held it at 10.
            transform().SetPosition(parentPosition + _bornOffset);
            transform().SetLocalScale(_bornScale);
        }
    }
    point = world().FindWithTag("VacuumPoint");
    pointPlayer = world().FindWithTag("Player");
    // Comes after point is set, because FindVacuum tries the nozzle when the tagged object leads
    // to no motor.
    FindVacuum(world().FindWithTag("Vacuum"));

    if (const Material* m = MaterialOf(trashType)) {
        minScale = m->pieceMinScale;
        if (GameController* gc = GameController::Instance) materialUI = gc->*m->box;
    }
    // Read after the size has been restored above, since the glide and SpringBack both measure
    // from it.
    iniScale = transform().localScale();
    speed = 8.0f;
}

void TrashController::Update() {
    // A piece lying in its pile has nothing to do until the reach or the
    // character touches it (OnTriggerEnter): it leaves the walk meanwhile.
    bool idle = _collected || (trashType == TrashType::Normal ? !onVacuum : !isMagnet && !isDissapearing);
    // Idle covers a collected piece, a normal one outside the reach, and a material item neither
    // pulled nor flying.
    if (idle) {
        PauseUpdate();
        return;
    }
    if (trashType == TrashType::Normal) {
        if (onVacuum) UpdateNormal();
    } else {
        UpdateMaterial();
    }
}

void TrashController::OnTriggerEnter(engine::Collider& other) {
    // Updates resume on any contact, even one turned away below; the next Update pauses them again
    // if the piece is still idle.
    ResumeUpdate();
    if (_collected || !CanVacuum() || IsBagFull()) return;
    if (trashType != TrashType::Normal) {
        if (isDissapearing) return;
        if (other.CompareTag("Vacuum")) {
            // From here the pull ends by distance in UpdateMaterial, not by touching the
            // character.
            if (collider) collider->SetEnabled(false);
            SetGravity(false);
            isMagnet = true;
        } else if (other.CompareTag("Player")) {
            Dissapear();
        }
        return;
    }
    // The ending flag stays set until OnTriggerExit or Drop, so a repeated entry does not start a
    // puddle's shrink twice.
    if (other.CompareTag("Vacuum") && !ending) {
        if (!_vacuum) FindVacuum(&other.gameObject());
        onVacuum = true;
        SetGravity(false);
        ending = true;
        if (liquid) AnimateAbsortion();
    } else if (other.CompareTag("Player") && !liquid) {
        // Touching the character collects a solid piece at once, whether the character is walking
        // or not.
        Collect(TrashType::Normal, false);
    }
}

void TrashController::OnTriggerExit(engine::Collider& other) {
    // Only a solid normal piece can be let go: a material item stays pulled and a puddle goes on
    // shrinking.
    if (trashType != TrashType::Normal || liquid || !other.CompareTag("Vacuum")) return;
    onVacuum = false;
    if (collider) collider->SetEnabled(true);
    ending = false;
    SpringBack();
}

void TrashController::Dissapear() {
    if (isDissapearing) return;
    isMagnet = false;
    isDissapearing = true;
    engine::GameObject* box = materialUI.Get();
    // Zero stands for no box; UpdateMaterial tests for it before dividing.
    iniDistance = box ? glm::distance(transform().position(), box->transform().position()) : 0.0f;
}

void TrashController::UpdateNormal() {
    GameController* gc = GameController::Instance;
    if (!gc) return;
    // Drop clears onVacuum, so Update stops calling this method until the reach is entered again.
    if (IsBagFull()) Drop();

    auto* motion = dynamic_cast<IPlayerMotion*>(IPlayerController::Instance);
    if (!motion || !motion->IsMoving()) {
        // Only the first frame of standing still starts the spring-back. Restarting it every frame
        // would kill the tween before it got anywhere.
        if (isMagnet) {
            isMagnet = false;
            SpringBack();
        }
        return;
    }
    if (!IsBagFull()) KeepVacuumRunning();
    // The spring-back of the last stop must not fight the shrink of the glide.
    if (!isMagnet && !liquid) engine::Tween::Kill(gameObject());
    isMagnet = true;

    engine::GameObject* nozzle = point.Get();
    if (!nozzle) return;
    glm::vec3 pos = transform().position();
    glm::vec3 target = nozzle->transform().position();
    // Measured on the ground plane, so the nozzle's height cannot keep a piece from arriving.
    float d = glm::distance(glm::vec2(pos.x, pos.z), glm::vec2(target.x, target.z));
    if (d > 0.1f) {
        if (liquid) return;
        // At a distance of 2 the curve is read at 1 - 2/5 = 0.6; beyond 5 the argument turns
        // negative.
        float c = EvaluateOrOne(gc->trashMoveCurve, std::min(1.0f, 1.0f - d / 5.0f));
        // With a curve value of 1, speed 8 and vacuum power 10, a frame of 0.02 s gives 0.02 * (8
        // + 2) = 0.2, a fifth of the remaining way. The clamp prevents overshooting on a long
        // frame.
        float f = Clamp01(engine::Time::deltaTime * (c * speed + _gameData.GetVacuumPower(gc->levelVacuum) / 5.0f));
        transform().SetPosition({pos.x + (target.x - pos.x) * f, kGlideHeight, pos.z + (target.z - pos.z) * f});
        // At a distance of 1.5 the scale curve is read at 0.5. Scaling from iniScale, not from the
        // current size, keeps the shrink from compounding each frame.
        if (d < 3.0f) transform().SetLocalScale(iniScale * EvaluateOrOne(gc->trashScaleCurve, 1.0f - d / 3.0f));
        return;
    }
    if (IsBagFull()) {
        Drop();
        return;
    }
    // A puddle is cleaned by its shrink, never counted.
    if (!liquid) Collect(TrashType::Normal, false);
}

void TrashController::UpdateMaterial() {
    GameController* gc = GameController::Instance;
    float dt = engine::Time::deltaTime;
    if (isMagnet) {
        engine::GameObject* player = pointPlayer.Get();
        // With no character to fly to, the item goes straight on to its HUD flight.
        if (!player) {
            Dissapear();
            return;
        }
        glm::vec3 pos = transform().position();
        glm::vec3 target = player->transform().position();
        float d = glm::distance(pos, target);
        if (d > 0.5f) {
            // The gain adds up over the pull: from 8, a vacuum power of 10 brings the speed to 18
            // after one second.
            speed += dt * (gc ? _gameData.GetVacuumPower(gc->levelVacuum) : 1.0f);
            transform().SetPosition(pos + (target - pos) * Clamp01(dt * speed));
        } else if (!isDissapearing) {
            // Dissapear clears isMagnet, so the next Update takes the flight branch below.
            Dissapear();
        }
    } else if (isDissapearing) {
        engine::GameObject* box = materialUI.Get();
        // Without its HUD box there is nowhere to fly: the item counts where it is.
        if (!box) {
            Collect(trashType, true);
            return;
        }
        upSpeed += dt * 20.0f;
        glm::vec3 pos = transform().position();
        // The aim is read anew each frame, so the flight follows the box if it moves.
        glm::vec3 target = box->transform().position() + offset;
        pos += (target - pos) * Clamp01(dt * upSpeed);
        transform().SetPosition(pos);
        float d = glm::distance(pos, target);
        if (d > 0.5f) {
            // The scale is the share of the way still left: 1 out of 4 gives 0.25, or minScale if
            // that is larger.
            float s = iniDistance > 0.0f ? std::max(d / iniDistance, minScale) : minScale;
            transform().SetLocalScale(glm::vec3(s));
        } else {
            Collect(trashType, true);
        }
    }
}

void TrashController::AnimateAbsortion() {
    // A puddle leaves through this tween and never through Collect, so the hub gets no event for
    // it.
    engine::Tween::Scale(gameObject(), glm::vec3(0.0f), 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetLink(*this)
        .OnComplete([this] {
            if (SFXManager::Instance) SFXManager::Instance->PlayGarbageDestroyed();
            world().Destroy(&gameObject(), 1.0f);
        });
}

void TrashController::Drop() {
    onVacuum = false;
    SetGravity(true);
    ending = false;
}

void TrashController::SpringBack() {
    // A puddle in reach is shrinking away; it does not spring back.
    if (liquid) return;
    // The running tween is killed first, or two tweens would write the same scale.
    engine::Tween::Kill(gameObject());
    engine::Tween::Scale(gameObject(), iniScale, 0.8f).SetEase(engine::Ease::OutElastic);
}

void TrashController::Collect(TrashType counted, bool special) {
    // Touching the character and reaching the nozzle both lead here; only the first arrival
    // counts.
    if (_collected) return;
    _collected = true;
    if (EventsManager::Instance) EventsManager::Instance->OnTrashCollected(counted);
    if (SFXManager* sfx = SFXManager::Instance) {
        if (special)
            sfx->PlaySpecialGarbage();
        else
            sfx->PlayGarbageDestroyed();
    }
    world().Destroy(&gameObject());
}

void TrashController::SetGravity(bool on) {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    body->useGravity = on;
    // A piece taken off the ground must not carry its fall into the glide.
    if (!on) body->velocity = glm::vec3(0.0f);
}

void TrashController::KeepVacuumRunning() {
    if (auto* motor = dynamic_cast<IVacuumMotor*>(_vacuum.Get())) motor->ActivateVacuum();
}

void TrashController::FindVacuum(engine::GameObject* hint) {
    for (engine::GameObject* from : {hint, point.Get()}) {
        if (!from) continue;
        // The ancestors are searched first, then everything under the topmost object, so the motor
        // may sit on a different branch from the nozzle.
        IVacuumMotor* motor = from->GetComponentInParent<IVacuumMotor>();
        if (!motor) motor = from->transform().root()->gameObject().GetComponentInChildren<IVacuumMotor>();
        // Held as a Component reference, which KeepVacuumRunning casts back to the motor
        // interface.
        if (auto* c = dynamic_cast<engine::Component*>(motor)) {
            _vacuum = c;
            return;
        }
    }
}

bool TrashController::IsBagFull() {
    GameController* gc = GameController::Instance;
    return gc && gc->IsBagFull();
}

// Without a GameController this answers false, so OnTriggerEnter starts no pull and collects
// nothing.
bool TrashController::CanVacuum() {
    GameController* gc = GameController::Instance;
    return gc && gc->canVacuum;
}

}  // namespace game
