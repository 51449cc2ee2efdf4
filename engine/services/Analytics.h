// What the game tells the analytics service: design events (one
// colon-separated string), progression events (start or complete of a stage)
// and ad events. The app installs the real service (a JSON-lines file in the
// data folder); tests install a recorder. With none installed, events are dropped.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete };
enum class AdAction { Loaded, Show, FailedShow, RewardReceived };
enum class AdType { Interstitial, RewardedVideo, Banner };

const char* ToString(ProgressionStatus s);  // "start", "complete"
const char* ToString(AdAction a);           // "loaded", "show", "failed show", "reward received"
const char* ToString(AdType t);             // "interstitial", "rewarded video", "banner"

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Initialize() {}
    virtual void DesignEvent(std::string_view eventId) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view stage) = 0;
    virtual void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) = 0;
};

class Analytics {
public:
    static void Install(std::shared_ptr<AnalyticsService> service);
    static AnalyticsService* Service();
    static void Initialize();
    static void DesignEvent(std::string_view eventId);
    static void ProgressionEvent(ProgressionStatus status, std::string_view stage);
    static void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement);
    static int64_t EventsSent();  // since the process started
};

// Keeps every event as one readable line, for tests:
//   "design GameLaunched", "progression start 2m", "ad show banner VORN DEFAULT"
class RecordingAnalytics : public AnalyticsService {
public:
    std::vector<std::string> events;
    bool initialized = false;
    void Initialize() override { initialized = true; }
    void DesignEvent(std::string_view eventId) override;
    void ProgressionEvent(ProgressionStatus status, std::string_view stage) override;
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) override;
};

}  // namespace engine
