/*
 * Forwards a component's calls to its GameObject and World, and its timed work to the world's
 * routine system with the component as the owner. All of this goes through _gameObject, which is
 * null until the object attaches the component, so a constructor can't use these methods.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"
#include "engine/routine/RoutineSystem.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

// Both flags count: an enabled component on an inactive object is not active.
bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The flag is set first, so isActiveAndEnabled() already gives the new state when the world is
    // told.
    world().ComponentActiveChanged(*this);
}

void Component::StartRoutine(std::string name, Routine routine) {
    world().Routines().Start(*this, std::move(name), std::move(routine));
}
void Component::StopRoutine(std::string_view name) { world().Routines().Stop(*this, name); }
void Component::PauseUpdate() {
    // The world is called only on a real change, so repeated pauses or resumes cost just a test.
    if (!_updatePaused) world().SetUpdatePaused(*this, true);
}
void Component::ResumeUpdate() {
    if (_updatePaused) world().SetUpdatePaused(*this, false);
}
void Component::StopAllRoutines() { world().Routines().StopAll(*this); }
bool Component::IsRoutineRunning(std::string_view name) const { return world().Routines().IsRunning(*this, name); }

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    world().Routines().Invoke(*this, std::move(name), delay, std::move(fn));
}
void Component::CancelInvoke(std::string_view name) { world().Routines().CancelInvoke(*this, name); }
void Component::CancelInvoke() { world().Routines().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const { return world().Routines().IsInvoking(*this, name); }

}  // namespace engine
