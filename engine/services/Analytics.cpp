/*
 * Passes each analytics call on to the one service installed for the whole process, and turns the
 * event enums into the words used in the output. A call made through the static front first adds
 * to a process-wide counter, then reaches the service if there is one. The recorder at the end is
 * such a service: it turns each event into a line of text in memory instead of sending it.
 */
#include "engine/services/Analytics.h"

namespace engine {

namespace {
std::shared_ptr<AnalyticsService>& Current() {
    // Built on first use, so an Install from another file's static initialiser still finds a valid
    // pointer.
    static std::shared_ptr<AnalyticsService> s;
    return s;
}
// Counts calls, not deliveries: an event sent while no service is installed still adds one.
int64_t g_sent = 0;
}  // namespace

const char* ToString(ProgressionStatus s) { return s == ProgressionStatus::Start ? "start" : "complete"; }

const char* ToString(AdAction a) {
    switch (a) {
        case AdAction::Loaded: return "loaded";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed show";
        case AdAction::RewardReceived: return "reward received";
    }
    // Reached only by a value outside the enumerators, which the switch leaves unhandled.
    return "show";
}

const char* ToString(AdType t) {
    switch (t) {
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded video";
        case AdType::Banner: return "banner";
    }
    return "banner";
}

void Analytics::Install(std::shared_ptr<AnalyticsService> service) { Current() = std::move(service); }
AnalyticsService* Analytics::Service() { return Current().get(); }
void Analytics::Initialize() {
    if (auto* s = Service()) s->Initialize();
}
void Analytics::DesignEvent(std::string_view eventId) {
    ++g_sent;
    if (auto* s = Service()) s->DesignEvent(eventId);
}
void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view stage) {
    ++g_sent;
    if (auto* s = Service()) s->ProgressionEvent(status, stage);
}
void Analytics::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    ++g_sent;
    if (auto* s = Service()) s->AdEvent(action, type, network, placement);
}
int64_t Analytics::EventsSent() { return g_sent; }

void RecordingAnalytics::DesignEvent(std::string_view eventId) { events.push_back("design " + std::string(eventId)); }
void RecordingAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view stage) {
    events.push_back(std::string("progression ") + ToString(status) + " " + std::string(stage));
}
void RecordingAnalytics::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    // An empty placement leaves a trailing space, as in "ad show banner VORN ".
    events.push_back(std::string("ad ") + ToString(action) + " " + ToString(type) + " " + std::string(network) + " " +
                     std::string(placement));
}

}  // namespace engine
