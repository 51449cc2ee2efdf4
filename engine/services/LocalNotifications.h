// Local notifications: messages the phone shows the player some hours after
// the game went to the background, and which can open the game again.
//
// Here nothing pops up by itself: the pending notifications are the record,
// kept in "notifications.json" in the data folder, each with its title, text,
// delay, icons, custom data and the wall-clock second it was scheduled. The
// file is replaced whole and atomically on every change; notifications whose
// time has passed are dropped when it is read or written, and a record that
// cannot be read is moved aside (DataFolder::MoveAside), never overwritten. A game started with
// `--notification ID` is opened as if from the notification whose custom data
// is ID (SetOpenedWith before the play scene starts).
//
// Main thread only. Depends on engine/storage.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LocalNotification {
    std::string title;
    std::string text;
    double delaySeconds = 0.0;  // from the moment it was scheduled
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
    int64_t scheduledAt = 0;  // seconds since 1970, wall clock
};

class LocalNotifications {
public:
    static constexpr std::string_view kFileName = "notifications.json";
    // Longest custom data taken from the outside (the command line).
    static constexpr size_t kMaxIdLength = 64;
    // A notification is due at most this long after it was scheduled; one
    // due later (a damaged record, a clock set far back) is dropped on read,
    // and one asked for with a longer (or negative, or not finite) delay is
    // refused with a log line.
    static constexpr double kMaxDelaySeconds = 30.0 * 24 * 3600;
    // At most this many are kept pending (a phone holds only a few); the
    // oldest go first.
    static constexpr size_t kMaxPending = 64;

    // Reads the record (dropping what has expired; a damaged file is moved
    // aside with one log line) and rewrites it if anything was dropped.
    static void Initialize();
    // Schedules one more notification, `delaySeconds` from now.
    static void Send(LocalNotification notification);
    static const std::vector<LocalNotification>& Pending();

    // The notification the app was opened from. An id that is empty, too long
    // or not printable text is refused with one log line and opens nothing.
    static bool SetOpenedWith(std::string_view customData);
    // The custom data of the notification that opened the app, reported once:
    // later calls (the app coming back to the front) return nothing.
    static std::optional<std::string> TakeOpenedWith();

    // Tests: a clock of their own (seconds since 1970) and a clean slate.
    static void SetClock(std::function<int64_t()> now);
    static void ResetForTests();
};

}  // namespace engine
