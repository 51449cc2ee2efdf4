/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. The record is loaded
 * once, by whichever of Initialize, Send or Pending runs first; Send then drops expired entries,
 * appends the new one, applies the cap and writes the whole list. The list shares one static State
 * with the replaceable clock and the id the app was opened with. A custom clock has to be set
 * before that first load, which judges expiry by it.
 */
#include "engine/services/LocalNotifications.h"

#include <chrono>
#include <cmath>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {

struct State {
    std::vector<LocalNotification> pending;
    std::optional<std::string> openedWith;
    std::function<int64_t()> clock;
    bool loaded = false;
};

State& S() {
    static State s;
    return s;
}

int64_t Now() {
    if (S().clock) return S().clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Expired(const LocalNotification& n, int64_t now) {
    // Due exactly now counts as expired: scheduled at 1000 with a delay of 60, it is gone at 1060.
    // Adding as doubles avoids integer overflow on a huge scheduledAt from the file.
    return static_cast<double>(n.scheduledAt) + n.delaySeconds <= static_cast<double>(now);
}

// Due later than any notification the game could have scheduled by now.
bool TooFarAhead(const LocalNotification& n, int64_t now) {
    // The finite test is needed because NaN compares false and would slip past both checks. If the
    // clock went back to 1,000,000, an entry scheduled at 5,000,000 lies beyond the limit of
    // 3,592,000 and is dropped.
    return !std::isfinite(n.delaySeconds) || static_cast<double>(n.scheduledAt) + n.delaySeconds >
                                                 static_cast<double>(now) + LocalNotifications::kMaxDelaySeconds;
}

// Relies on the list being in the order sent, oldest first: of 66 entries the first 2 go.
void DropOldestBeyondTheCap(std::vector<LocalNotification>& list) {
    if (list.size() > LocalNotifications::kMaxPending)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(LocalNotifications::kMaxPending));
}

void Write() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LocalNotification& n : S().pending)
        list.push_back({{"title", n.title},
                        {"text", n.text},
                        {"delaySeconds", n.delaySeconds},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"customData", n.customData},
                        {"scheduledAt", n.scheduledAt}});
    nlohmann::ordered_json doc;
    doc["notifications"] = std::move(list);
    std::string reason;
    if (!DataFolder::WriteTextAtomic(LocalNotifications::kFileName, doc.dump(), &reason))
        Log::Warn("[Notifications] " + DataFolder::FullPath(LocalNotifications::kFileName).string() + ": " + reason);
}

// A file that cannot be read is kept for a look, under a name of its own.
void MoveAside(const std::string& why) {
    const std::string path = DataFolder::FullPath(LocalNotifications::kFileName).string();
    std::string failure;
    const std::string aside = DataFolder::MoveAside(LocalNotifications::kFileName, failure);
    if (aside.empty())
        Log::Warn("[Notifications] " + path + ": " + why + "; " + failure + ", starting with none");
    else
        Log::Warn("[Notifications] " + path + ": " + why + "; moved aside to " + aside + ", starting with none");
}

// Returns false only when the file was unusable and MoveAside was called, which makes Load write a
// fresh record. A missing file is a normal first start and returns true.
bool Read(std::vector<LocalNotification>& out) {
    if (!DataFolder::Exists(LocalNotifications::kFileName)) return true;
    std::string text;
    if (!DataFolder::ReadText(LocalNotifications::kFileName, text)) {
        MoveAside("cannot be read");
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value, tested next.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
        MoveAside("not a notifications record");
        return false;
    }
    for (const auto& e : doc["notifications"]) {
        if (!e.is_object()) continue;
        LocalNotification n;
        auto str = [&e](const char* key) {
            auto it = e.find(key);
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        n.title = str("title");
        n.text = str("text");
        n.smallIcon = str("smallIcon");
        n.largeIcon = str("largeIcon");
        n.customData = str("customData");
        auto delay = e.find("delaySeconds");
        auto at = e.find("scheduledAt");
        // Without a numeric delay and a whole-number time no due moment can be worked out, so the
        // entry is skipped. Missing texts merely become empty.
        if (delay == e.end() || !delay->is_number() || at == e.end() || !at->is_number_integer()) continue;
        n.delaySeconds = delay->get<double>();
        n.scheduledAt = at->get<int64_t>();
        out.push_back(std::move(n));
    }
    return true;
}

void Load() {
    if (S().loaded) return;
    // Set before reading, so a failed read is not tried again on the next call.
    S().loaded = true;
    std::vector<LocalNotification> read;
    bool good = Read(read);
    const int64_t now = Now();
    size_t before = read.size();
    std::erase_if(read, [now](const LocalNotification& n) { return Expired(n, now) || TooFarAhead(n, now); });
    DropOldestBeyondTheCap(read);
    S().pending = std::move(read);
    // An ordinary start that drops nothing leaves the file untouched.
    if (!good || S().pending.size() != before) Write();
}

}  // namespace

void LocalNotifications::Initialize() { Load(); }

void LocalNotifications::Send(LocalNotification notification) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(notification.delaySeconds >= 0.0 && notification.delaySeconds <= kMaxDelaySeconds)) {
        Log::Warn("[Notifications] \"" + notification.customData + "\" not scheduled: its delay is not 0 to " +
                  std::to_string(static_cast<int64_t>(kMaxDelaySeconds)) + " seconds");
        return;
    }
    // Must come before the new entry is added: a later Load would replace the list, and Write
    // would overwrite records not yet read.
    Load();
    const int64_t now = Now();
    notification.scheduledAt = now;
    // Expired entries go before the cap is applied, so they cannot push out live ones.
    std::erase_if(S().pending, [now](const LocalNotification& n) { return Expired(n, now); });
    S().pending.push_back(std::move(notification));
    DropOldestBeyondTheCap(S().pending);
    Write();
}

// The reference is to the live list, so a later Send changes what it shows and can invalidate
// iterators into it.
const std::vector<LocalNotification>& LocalNotifications::Pending() {
    Load();
    return S().pending;
}

bool LocalNotifications::SetOpenedWith(std::string_view customData) {
    auto refuse = [](const std::string& why) {
        Log::Warn("[Notifications] opening notification refused: " + why);
        // A refusal also clears an id accepted earlier.
        S().openedWith.reset();
        return false;
    };
    if (customData.empty()) return refuse("its id is empty");
    if (customData.size() > kMaxIdLength)
        return refuse("its id is " + std::to_string(customData.size()) + " characters long, more than " +
                      std::to_string(kMaxIdLength));
    for (char c : customData)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return refuse("its id holds characters other than printable ASCII");
    S().openedWith = std::string(customData);
    return true;
}

std::optional<std::string> LocalNotifications::TakeOpenedWith() {
    auto out = std::move(S().openedWith);
    // Moving from an optional leaves it holding a moved-from string, so without the reset a second
    // call would still return a value.
    S().openedWith.reset();
    return out;
}

void LocalNotifications::SetClock(std::function<int64_t()> now) { S().clock = std::move(now); }

// Clears the clock and the loaded flag as well: set a test clock after this, and expect the next
// access to read the file again.
void LocalNotifications::ResetForTests() { S() = State{}; }

}  // namespace engine
