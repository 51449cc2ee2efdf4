/*
 * Puts audio sources and their clips on objects the caller made, and sets the level of the flies
 * by the player's distance to trash. The builders share AddSource, and the order of their calls
 * fixes the order of the sources on the object. FliesNearTrash searches for piles only now and
 * then, but moves the volume on every update.
 */
#include "content/audio/SoundObjects.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "content/audio/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Collaborators.h"
#include "game/player/TrashSpawner.h"
#include "game/ui/SFXFlies.h"
#include "game/ui/SFXManager.h"

namespace content {

namespace {
engine::AudioSource& AddSource(engine::GameObject& obj, const char* clip, bool loop, float volume) {
    auto& s = obj.AddComponent<engine::AudioSource>();
    // Without a name the source stays empty. The first Get synthesizes the whole catalogue; an
    // unknown name logs a warning and yields a null clip.
    if (clip) s.clip = Sounds::Get(clip);
    s.loop = loop;
    s.volume = volume;
    return s;
}
}  // namespace

engine::GameObject& MakeSFXManager(engine::GameObject& obj) {
    // The sources come first: the manager collects them when it wakes.
    AddSource(obj, nullptr, false, 1.0f);
    AddSource(obj, "unloading", true, 0.8f);
    AddSource(obj, "unlock_counter", true, 0.8f);
    auto& m = obj.AddComponent<game::SFXManager>();
    m.SFXMonedasRecolectar = Sounds::Get("coin");
    m.SFXContadorDesbloquear = Sounds::Get("unlock_counter");
    m.SFXDesbloquear = Sounds::Get("unlock");
    m.SFXButton = Sounds::Get("button");
    m.SFXUpgrade = Sounds::Get("upgrade");
    m.SFXClose = Sounds::Get("close");
    m.SFXPopup = Sounds::Get("popup");
    m.SFXSpecial = Sounds::Get("special");
    m.SFXDescargarBasura = Sounds::Get("unloading");
    m.SFXItemsSpecial = Sounds::Get("store_items");
    m.SFXSpecialGarbage = Sounds::Get("special_trash");
    m.SFXGarbage = Sounds::Get("trash");
    m.SFXAreaFound = Sounds::Get("area_found");
    return obj;
}

float FliesNearTrash::Falloff(float distance) {
    if (distance <= kNear) return 1.0f;
    if (distance >= kFar) return 0.0f;
    // Halfway out, at 9.5 metres, t is 1 - 6.5/13 = 0.5 and the square gives a quarter of the
    // volume.
    float t = 1.0f - (distance - kNear) / (kFar - kNear);
    return t * t;
}

void FliesNearTrash::Update() {
    engine::AudioSource* src = source.Get();
    if (!src) return;
    _sinceLook += engine::Time::unscaledDeltaTime;
    // Searching all spawners is too much work for every frame; _first makes the first update look
    // at once.
    if (_sinceLook >= kLookEvery || _first) {
        _first = false;
        _sinceLook = 0.0f;
        // Starting at kFar means silence when there is no player or no pile holding trash.
        float nearest = kFar;
        if (auto* p = game::IPlayerController::Instance)
            if (engine::Transform* me = p->PlayerTransform())
                for (auto* pile : world().FindObjectsOfType<game::TrashSpawner>()) {
                    if (!pile->t) continue;  // nothing lies there now
                    nearest = std::min(nearest, glm::distance(me->position(), pile->transform().position()));
                }
        // Only the target jumps here. The volume then covers three times the frame time of the
        // gap, 5% at 60 frames a second, and the cap at 1 keeps a long frame from overshooting.
        _target = fullVolume * Falloff(nearest);
    }
    // Glides toward the new level, so walking past a pile swells and fades.
    src->volume += (_target - src->volume) * std::min(1.0f, engine::Time::unscaledDeltaTime * 3.0f);
}

engine::GameObject& MakeFlies(engine::GameObject& obj) {
    auto& source = AddSource(obj, "flies", true, 0.6f);
    obj.AddComponent<game::SFXFlies>().audioSource = &source;
    auto& near = obj.AddComponent<FliesNearTrash>();
    near.source = &source;
    near.fullVolume = 0.6f;
    source.volume = 0.0f;  // until the first look round
    return obj;
}

engine::GameObject& AddVacuumSources(engine::GameObject& obj) {
    auto& start = AddSource(obj, "vacuum_start", false, 0.8f);
    auto& loop = AddSource(obj, "vacuum_loop", true, 0.8f);
    start.followedBy = &loop;  // the wind-up runs into the hum without a gap
    AddSource(obj, "vacuum_stop", false, 0.8f);
    return obj;
}

}  // namespace content
