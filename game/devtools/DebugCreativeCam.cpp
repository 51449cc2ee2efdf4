/*
 * Moves a virtual camera by editing two vectors on it, followOffset and aimOffset, and carries
 * their values to and from the settings store. The nudging Tap methods hand one axis and sign to
 * Nudge, which scales them by Step. TapReady writes the framing and EnableCamera reads it back, so
 * the two must use the same keys. Awake has to run first, since the camera is reached through vcam
 * and nothing happens while that is empty.
 */
#include "game/devtools/DebugCreativeCam.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"

namespace game {

namespace {

// A stored offset, or its default when it is missing, not a number or huge.
float ReadOffset(const char* key, float fallback) {
    const float v = engine::SettingsStore::GetFloat(key, fallback);
    // With the limit at 1000, a stored -1000 is kept, while 1000.5 or infinity falls through to
    // the warning and the default.
    if (std::isfinite(v) && std::fabs(v) <= DebugCreativeCam::kMaxOffset) return v;
    engine::Log::Warn(std::string("[DebugCreativeCam] refused ") + key + " = " + std::to_string(v) + ", using " +
                      std::to_string(fallback));
    return fallback;
}

}  // namespace

void DebugCreativeCam::Awake() {
    // The first camera to wake keeps each slot; a later one leaves it alone but still looks up its
    // own vcam.
    if (!Instance) Instance = this;
    if (!IDebugCreativeCam::Instance) IDebugCreativeCam::Instance = this;
    vcam = GetComponent<engine::VirtualCamera>();
}

void DebugCreativeCam::OnDestroy() {
    // Only the holder empties a slot, so destroying a second camera does not unhook the first.
    if (Instance == this) Instance = nullptr;
    if (IDebugCreativeCam::Instance == this) IDebugCreativeCam::Instance = nullptr;
}

float DebugCreativeCam::Step() const { return speed * engine::Time::unscaledDeltaTime; }

// The member pointer picks the vector, and axis picks x, y or z as 0, 1 or 2. At speed 5 and a
// 0.02 s frame, one call moves that component by 0.1.
void DebugCreativeCam::Nudge(glm::vec3 engine::VirtualCamera::*offset, int axis, float sign) {
    if (auto* v = vcam.Get()) (v->*offset)[axis] += sign * Step();
}

void DebugCreativeCam::TapUp() { Nudge(&engine::VirtualCamera::followOffset, 1, +1.0f); }
void DebugCreativeCam::TapDown() { Nudge(&engine::VirtualCamera::followOffset, 1, -1.0f); }
void DebugCreativeCam::TapRight() { Nudge(&engine::VirtualCamera::followOffset, 0, +1.0f); }
void DebugCreativeCam::TapLeft() { Nudge(&engine::VirtualCamera::followOffset, 0, -1.0f); }
void DebugCreativeCam::TapZoomIn() { Nudge(&engine::VirtualCamera::followOffset, 2, +1.0f); }
void DebugCreativeCam::TapZoomOut() { Nudge(&engine::VirtualCamera::followOffset, 2, -1.0f); }
void DebugCreativeCam::TapRotateLeft() { Nudge(&engine::VirtualCamera::aimOffset, 0, +1.0f); }
void DebugCreativeCam::TapRotateRight() { Nudge(&engine::VirtualCamera::aimOffset, 0, -1.0f); }
void DebugCreativeCam::TapLookUp() { Nudge(&engine::VirtualCamera::aimOffset, 1, +1.0f); }
void DebugCreativeCam::TapLookDown() { Nudge(&engine::VirtualCamera::aimOffset, 1, -1.0f); }

// Changes the live camera only; the stored framing stays until TapReady writes over it.
void DebugCreativeCam::ResetCam() {
    auto* v = vcam.Get();
    if (!v) return;
    v->aimOffset = glm::vec3(0.0f);
    v->followOffset = kDefaultFollow;
}

void DebugCreativeCam::TapReady() {
    auto* v = vcam.Get();
    if (!v) return;
    engine::SettingsStore::SetFloat("ComposerY", v->aimOffset.y);
    engine::SettingsStore::SetFloat("ComposerX", v->aimOffset.x);
    engine::SettingsStore::SetFloat("TransposerY", v->followOffset.y);
    engine::SettingsStore::SetFloat("TransposerX", v->followOffset.x);
    engine::SettingsStore::SetFloat("TransposerZ", v->followOffset.z);
}

void DebugCreativeCam::EnableCamera() {
    auto* v = vcam.Get();
    if (!v) return;
    // Each offset is checked on its own, so one refused value takes its default and the others are
    // still restored.
    v->aimOffset.x = ReadOffset("ComposerX", 0.0f);
    v->aimOffset.y = ReadOffset("ComposerY", 0.0f);
    v->followOffset.x = ReadOffset("TransposerX", kDefaultFollow.x);
    v->followOffset.y = ReadOffset("TransposerY", kDefaultFollow.y);
    v->followOffset.z = ReadOffset("TransposerZ", kDefaultFollow.z);
}

}  // namespace game
