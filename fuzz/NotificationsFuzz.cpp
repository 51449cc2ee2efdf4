// Fuzzes notifications.json: the bytes become the file, the record is read
// at a fixed clock, one more notification is scheduled, and a fresh read at
// the same clock must give back exactly what was kept. Nothing that has gone
// off may stay pending, and nothing may stay pending beyond the longest delay
// the game can schedule.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "fuzz/ScratchFolder.h"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;

constexpr int64_t kNow = 1'800'000'000;  // seconds since 1970

bool Same(const LocalNotification& a, const LocalNotification& b) {
    return a.title == b.title && a.text == b.text && a.delaySeconds == b.delaySeconds && a.smallIcon == b.smallIcon &&
           a.largeIcon == b.largeIcon && a.customData == b.customData && a.scheduledAt == b.scheduledAt;
}

void ReadAfresh() {
    LocalNotifications::ResetForTests();
    LocalNotifications::SetClock([] { return kNow; });
    LocalNotifications::Initialize();
}

void CheckPending() {
    for (const LocalNotification& n : LocalNotifications::Pending()) {
        if (!std::isfinite(n.delaySeconds)) __builtin_trap();
        const double dueAt = static_cast<double>(n.scheduledAt) + n.delaySeconds;
        if (dueAt <= static_cast<double>(kNow)) __builtin_trap();
        if (dueAt > static_cast<double>(kNow) + LocalNotifications::kMaxDelaySeconds) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseEmptyDataFolder("notifications");
    if (!engine::DataFolder::WriteTextAtomic(LocalNotifications::kFileName,
                                             std::string_view(reinterpret_cast<const char*>(data), size)))
        __builtin_trap();

    ReadAfresh();
    CheckPending();
    LocalNotification next;
    next.title = "Rubbleton";
    next.text = "Help us!";
    next.delaySeconds = 5 * 3600.0;
    next.customData = "ratsPest";
    LocalNotifications::Send(next);
    CheckPending();
    const std::vector<LocalNotification> kept = LocalNotifications::Pending();
    if (kept.empty() || !Same(kept.back(), [&] {
            next.scheduledAt = kNow;
            return next;
        }()))
        __builtin_trap();

    ReadAfresh();
    const std::vector<LocalNotification>& back = LocalNotifications::Pending();
    if (back.size() != kept.size()) __builtin_trap();
    for (size_t i = 0; i < kept.size(); ++i)
        if (!Same(back[i], kept[i])) __builtin_trap();
    LocalNotifications::ResetForTests();
    return 0;
}
