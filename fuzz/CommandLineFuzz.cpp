// Fuzzes the command line: the bytes, split at NUL, are the arguments. What
// the parser accepts must lie inside the documented bounds, and the ad
// settings it passes on must parse to values in range or be refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/services/AdNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    app::ParseResult r = app::ParseCommandLine(args);
    if (!r.options) {
        if (r.error.empty() || r.error.find('\n') != std::string::npos) __builtin_trap();  // one clear line
        return 0;
    }
    const app::Options& o = *r.options;
    if (!(o.seconds == -1.0 || (o.seconds >= 0.0 && o.seconds <= app::kMaxSeconds))) __builtin_trap();
    if (o.dataDir.size() > app::kMaxPathLength || o.screenshot.size() > app::kMaxPathLength) __builtin_trap();
    if (o.notification.size() > app::kMaxNotificationIdLength) __builtin_trap();
    if (o.consolePress.size() > app::kMaxConsoleLabelLength) __builtin_trap();

    engine::AdNetworkConfig cfg;
    std::string error;
    if (engine::AdNetworkConfig::Parse(o.ads, cfg, error)) {
        auto fraction = [](float v) { return v >= 0.0f && v <= 1.0f; };
        auto seconds = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 3600.0f; };
        if (!fraction(cfg.fillRate) || !fraction(cfg.showFailChance)) __builtin_trap();
        if (!seconds(cfg.loadLatency) || !seconds(cfg.interstitialSeconds) || !seconds(cfg.rewardedSeconds))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
