// The rubbleton command line. Parsing never exits the process: it returns the
// options or one clear line saying what is wrong, and main turns that into
// exit code 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The bounds of what the command line takes (also in --help and the README).
inline constexpr double kMaxSeconds = 1'000'000.0;  // a bit over eleven days of game time
inline constexpr size_t kMaxPathLength = 4096;
inline constexpr size_t kMaxNotificationIdLength = 64;
inline constexpr size_t kMaxAdsSettingsLength = 256;
inline constexpr size_t kMaxConsoleLabelLength = 64;

// What --pacing writes, by the file's ending (in any case): a chart or a table.
enum class PacingFormat { None, Svg, Csv };
PacingFormat PacingFormatOf(std::string_view path);

struct Options {
    bool headless = false;
    bool autopilot = false;
    bool summary = false;
    bool clearData = false;
    bool showcase = false;
    bool help = false;
    double seconds = -1.0;  // < 0: until the window closes (headless default: 60)
    uint32_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string notification;
    std::string screenshot;
    std::string ads;     // ad network settings, read by the ad layer
    std::string pacing;  // where the run's pacing chart (.svg) or table (.csv) goes
    int width = 540;     // window (or screenshot) size in pixels, portrait by default
    int height = 960;
    // Developer builds only: open the debug console once the game has put its
    // buttons there, or press the button with this label (opening its window).
    bool console = false;
    std::string consolePress;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
