#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {

namespace {
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ParseSeed(const std::string& s, uint32_t& out) {
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v > std::numeric_limits<uint32_t>::max()) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// "WxH" with both sides from 64 to 8192 pixels.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const char* b, const char* e, int& out) {
        auto [p, ec] = std::from_chars(b, e, out);
        return ec == std::errc() && p == e && out >= 64 && out <= 8192;
    };
    return side(s.data(), s.data() + x, w) && side(s.data() + x + 1, s.data() + s.size(), h);
}
}  // namespace

const char* UsageText() {
    return "usage:\n"
           "  rubbleton                         play in a window\n"
           "  rubbleton --headless --seconds N  play N seconds of game time without a window\n"
           "            [--autopilot] [--seed S] [--data-dir D] [--notification ID] [--clear-data]\n"
           "            [--ads SETTINGS] [--summary]\n"
           "  rubbleton --screenshot F.png [--seconds N]   render N seconds and save the last frame\n"
           "  --size WxH                        window or screenshot size in pixels (default 540x960)\n"
           "  rubbleton --showcase              the renderer's test scene\n"
           "  rubbleton --help\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--summary") o.summary = true;
        else if (a == "--clear-data") o.clearData = true;
        else if (a == "--showcase") o.showcase = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--seconds") {
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) return fail("--seconds: '" + v + "' is not a number of seconds");
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a whole number");
            if (!ParseSeed(v, o.seed)) return fail("--seed: '" + v + "' is not a whole number from 0 to 4294967295");
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--notification") {
            if (!value(o.notification)) return fail("--notification needs a notification id");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs a size such as 1080x1920");
            if (!ParseSize(v, o.width, o.height)) return fail("--size: '" + v + "' is not WxH with sides from 64 to 8192");
        } else if (a == "--ads") {
            if (!value(o.ads)) return fail("--ads needs settings (for example 'off')");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    return ParseResult{o, {}};
}

}  // namespace app
