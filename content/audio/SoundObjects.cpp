#include "content/audio/SoundObjects.h"

#include "content/audio/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "game/ui/SFXFlies.h"
#include "game/ui/SFXManager.h"

namespace content {

namespace {
engine::AudioSource& AddSource(engine::GameObject& obj, const char* clip, bool loop, float volume) {
    auto& s = obj.AddComponent<engine::AudioSource>();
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

engine::GameObject& MakeFlies(engine::GameObject& obj) {
    auto& source = AddSource(obj, "flies", true, 0.6f);
    obj.AddComponent<game::SFXFlies>().audioSource = &source;
    return obj;
}

engine::GameObject& AddVacuumSources(engine::GameObject& obj) {
    AddSource(obj, "vacuum_start", false, 0.8f);
    AddSource(obj, "vacuum_loop", true, 0.8f);
    AddSource(obj, "vacuum_stop", false, 0.8f);
    return obj;
}

}  // namespace content
