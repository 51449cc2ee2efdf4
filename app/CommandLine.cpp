/*
 * Turns the argument list into one Options value or one line of error text. ParseCommandLine finds
 * an option by its exact name in the table from Rules, takes the next argument as its value where
 * the rule asks for one, and calls the rule's apply, which checks the value with the small parsers
 * at the top and stores it. The first failure ends the parsing, and the half-filled Options is
 * dropped with it, so an apply may store before it checks. When an option is repeated with valid
 * values, the last one wins. PacingFormatOf also serves the chart writer, so both agree on the
 * endings.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/services/DebugConsole.h"  // RB_DEBUG_CONSOLE: the console rows are for developer builds

namespace app {

namespace {

// A plain ASCII range test: the answer does not depend on the locale, and a negative char is
// simply not a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the user typed, quoted for the one error line: control characters
// (a newline above all) are shown as \xNN so the message stays one line.
std::string Quoted(const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    // Read as unsigned: as a signed char, a byte from 0x80 up would be negative, pass for a
    // control character and index kHex out of range. Such bytes go out unchanged, so UTF-8 text
    // stays readable, while a newline becomes \x0a.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f)
            out.append("\\x").append(1, kHex[c >> 4]).append(1, kHex[c & 0xf]);
        else
            out += static_cast<char>(c);
    }
    return out + "'";
}

// "12" or "2.5": digits, at most one point with digits after it. No sign, no
// exponent, no hex, no spaces: what a person types for a length of time, and
// nothing a library would read differently.
bool ParseSeconds(const std::string& s, double& out) {
    // The scan alone decides the syntax. "2.5" ends with one digit on each side and i at 3, the
    // full length. "5." fails for want of a fraction, ".5" for want of a whole part, and "1e3"
    // because i stops at 1.
    size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
        if (fracDigits == 0) return false;
    }
    if (intDigits == 0 || i != s.size()) return false;
    // Only digits and one point are left, so strtod reads it exactly (the web
    // build's library has no floating-point from_chars).
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod takes its decimal point from the C locale. Under one with a comma it would stop at
    // the point, and the end test then refuses the text instead of dropping the fraction. A digit
    // string too long for a double comes back as infinity and fails the upper bound. `out` is
    // written only after both tests, so a refused value leaves it alone.
    if (end != s.c_str() + s.size() || v > kMaxSeconds) return false;
    out = v;
    return true;
}

// Decimal digits only, up to the largest 32-bit seed.
bool ParseSeed(const std::string& s, uint32_t& out) {
    if (s.empty() || !IsDigit(s[0])) return false;
    // Wider than the result, so that 4294967296 is read in full and then refused by the comparison
    // below instead of wrapping to 0. Numbers too long even for 64 bits are reported through ec.
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v > std::numeric_limits<uint32_t>::max()) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// "WxH" with both sides from 64 to 8192 pixels.
bool ParseSize(const std::string& s, int& w, int& h) {
    // The first lower-case 'x' splits the text. In "1x2x3" the second side would be "2x3", which
    // from_chars does not read to its end, so it is refused.
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    // An empty side, as in "1080x", makes from_chars report an error. A minus sign is read, but
    // the lower bound of 64 then refuses it. `out` can already hold a number when this returns
    // false, so callers must not use w and h after a failure.
    auto side = [](const char* b, const char* e, int& out) {
        auto [p, ec] = std::from_chars(b, e, out);
        return ec == std::errc() && p == e && out >= 64 && out <= 8192;
    };
    return side(s.data(), s.data() + x, w) && side(s.data() + x + 1, s.data() + s.size(), h);
}

// Letters, digits, '_', '-' and '.': the ids the game schedules.
bool IsNotificationId(const std::string& s) {
    if (s.empty() || s.size() > kMaxNotificationIdLength) return false;
    for (char c : s) {
        bool ok = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Looks at the length only. Whether a folder exists or can be written comes out later, when main
// prepares the data folder and checks the chart's folder.
bool IsPath(const std::string& s) { return !s.empty() && s.size() <= kMaxPathLength; }

// Only `s` is folded to lower case, so `end` must be given in lower case already. Folding covers A
// to Z and nothing else.
bool EndsWithNoCase(std::string_view s, std::string_view end) {
    if (s.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i) {
        char c = s[s.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

#if RB_DEBUG_CONSOLE
// A button's label as the console shows it: printable ASCII, spaces inside.
bool IsConsoleLabel(const std::string& s) {
    if (s.empty() || s.size() > kMaxConsoleLabelLength || s.front() == ' ' || s.back() == ' ') return false;
    // Bytes from 0x80 up are refused whether char is signed or not: they are either negative and
    // below 0x20, or above 0x7e.
    for (char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}
#endif

// One option: its name and what it does with its value (flags take none).
struct OptionRule {
    // A view into a string literal of the table, so it never dangles.
    std::string_view name;
    bool takesValue;
    // Stores the value (or sets the flag); an error line when it does not fit.
    std::function<std::string(Options&, const std::string&)> apply;
};

const std::vector<OptionRule>& Rules() {
    // Built on the first call and not changed afterwards, so the pointer ParseCommandLine takes
    // into it stays good. The flag lambdas use the comma operator: they set the flag, then return
    // the empty string that means no error.
    static const std::vector<OptionRule> rules = {
        {"--headless", false, [](Options& o, const std::string&) { return o.headless = true, std::string(); }},
        {"--autopilot", false, [](Options& o, const std::string&) { return o.autopilot = true, std::string(); }},
        {"--summary", false, [](Options& o, const std::string&) { return o.summary = true, std::string(); }},
        {"--clear-data", false, [](Options& o, const std::string&) { return o.clearData = true, std::string(); }},
        {"--showcase", false, [](Options& o, const std::string&) { return o.showcase = true, std::string(); }},
        {"--help", false, [](Options& o, const std::string&) { return o.help = true, std::string(); }},
        {"-h", false, [](Options& o, const std::string&) { return o.help = true, std::string(); }},
        {"--seconds", true,
         [](Options& o, const std::string& v) {
             return ParseSeconds(v, o.seconds)
                        ? std::string()
                        : "--seconds: " + Quoted(v) + " is not a number of seconds from 0 to 1000000";
         }},
        {"--seed", true,
         [](Options& o, const std::string& v) {
             if (!ParseSeed(v, o.seed)) return "--seed: " + Quoted(v) + " is not a whole number from 0 to 4294967295";
             // The default seed is 1, so the number alone could not tell "--seed 1" from no seed
             // at all.
             o.seedGiven = true;
             return std::string();
         }},
        {"--data-dir", true,
         [](Options& o, const std::string& v) {
             // Stored before it is checked, as in several rules below; the error line makes
             // ParseCommandLine throw the whole Options away.
             o.dataDir = v;
             return IsPath(v) ? std::string() : std::string("--data-dir needs a folder (at most 4096 bytes)");
         }},
        {"--screenshot", true,
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return IsPath(v) ? std::string() : std::string("--screenshot needs a file name (at most 4096 bytes)");
         }},
        {"--notification", true,
         [](Options& o, const std::string& v) {
             o.notification = v;
             return IsNotificationId(v) ? std::string()
                                        : "--notification: " + Quoted(v) +
                                              " is not a notification id (1 to 64 letters, digits, '_', '-', '.')";
         }},
        {"--size", true,
         [](Options& o, const std::string& v) {
             return ParseSize(v, o.width, o.height) ? std::string()
                                                    : "--size: " + Quoted(v) + " is not WxH with sides from 64 to 8192";
         }},
        {"--pacing", true,
         [](Options& o, const std::string& v) {
             o.pacing = v;
             // The error quotes at most 200 bytes of the value, since a refused one may be longer
             // than 4096. The cut comes before the quoting, so no escape is split.
             return IsPath(v) && PacingFormatOf(v) != PacingFormat::None
                        ? std::string()
                        : "--pacing: " + Quoted(v.substr(0, 200)) +
                              " is not a file name ending in .svg or .csv (at most 4096 bytes)";
         }},
        {"--ads", true,
         [](Options& o, const std::string& v) {
             o.ads = v;
             // Only the length is tested here; main has the ad layer parse the text. An empty
             // value passes, and main then keeps the default ad settings.
             return v.size() <= kMaxAdsSettingsLength ? std::string()
                                                      : std::string("--ads: settings longer than 256 characters");
         }},
#if RB_DEBUG_CONSOLE
        {"--console", false, [](Options& o, const std::string&) { return o.console = true, std::string(); }},
        {"--console-press", true,
         [](Options& o, const std::string& v) {
             o.consolePress = v;
             return IsConsoleLabel(v) ? std::string()
                                      : "--console-press: " + Quoted(v.substr(0, 200)) +
                                            " is not a console button's label (1 to 64 printable characters)";
         }},
#endif
    };
    return rules;
}

// The error line for an option given without its value.
std::string MissingValue(std::string_view name) {
    if (name == "--seconds") return "--seconds needs a number of seconds";
    if (name == "--seed") return "--seed needs a whole number";
    if (name == "--data-dir") return "--data-dir needs a folder";
    if (name == "--notification") return "--notification needs a notification id";
    if (name == "--screenshot") return "--screenshot needs a file name";
    if (name == "--size") return "--size needs a size such as 1080x1920";
    if (name == "--pacing") return "--pacing needs a file name ending in .svg or .csv";
#if RB_DEBUG_CONSOLE
    if (name == "--console-press") return "--console-press needs a console button's label";
#endif
    // The fallback stands for --ads. Another option that takes a value needs its own line above,
    // or its error would speak of --ads.
    return "--ads needs settings (for example 'off')";
}

}  // namespace

PacingFormat PacingFormatOf(std::string_view path) {
    // Only the part after the last '/' counts. "out/run.SVG" leaves "run.SVG" and gives Svg;
    // "out/.svg" leaves four characters and gives None, as does a path that ends in '/'.
    const size_t slash = path.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (file.size() <= 4) return PacingFormat::None;  // a name before the ending
    if (EndsWithNoCase(file, ".svg")) return PacingFormat::Svg;
    if (EndsWithNoCase(file, ".csv")) return PacingFormat::Csv;
    return PacingFormat::None;
}

// The limits are written out in this text and in the error lines of Rules, so a change to the
// constants in the header has to be repeated in both places.
const char* UsageText() {
    return "usage:\n"
           "  rubbleton                         play in a window\n"
           "  rubbleton --headless --seconds N  play N seconds of game time without a window\n"
           "            [--autopilot] [--seed S] [--data-dir D] [--notification ID] [--clear-data]\n"
           "            [--ads SETTINGS] [--summary] [--pacing F.svg|F.csv]\n"
           "  rubbleton --screenshot F.png [--seconds N]   render N seconds and save the last frame\n"
           "  --size WxH                        window or screenshot size in pixels (default 540x960)\n"
           "  rubbleton --showcase              the renderer's test scene\n"
           "  rubbleton --help\n"
#if RB_DEBUG_CONSOLE
           "  --console                         open the debug console once the game is up\n"
           "  --console-press LABEL             press that console button then (\"Upgrades & Economy\")\n"
#endif
           "\n"
           "  N    seconds from 0 to 1000000, written as digits with an optional fraction (90, 2.5)\n"
           "  S    a whole number from 0 to 4294967295\n"
           "  ID   1 to 64 letters, digits, '_', '-' or '.'\n"
           "  SETTINGS  'off', or comma-separated fill=F,showfail=F (0 to 1), latency=S,\n"
           "       interstitial=S, rewarded=S (seconds from 0 to 3600), seed=S\n"
           "  D, F.png  paths of at most 4096 bytes\n"
           "  --pacing F.svg|F.csv  at the end, a chart (or table) of coins, unlocks, upgrades,\n"
           "       areas found and interstitials over game time\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : Rules())
            if (r.name == a) rule = &r;
        if (!rule) return {std::nullopt, "unknown option " + Quoted(a) + " (see --help)"};
        std::string value;
        if (rule->takesValue) {
            // An argument that starts with "--" is not taken as a value, so "--data-dir --summary"
            // reports the missing folder instead of creating one named --summary. A single dash is
            // let through: "--seconds -1" reaches ParseSeconds, which refuses the sign.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return {std::nullopt, MissingValue(a)};
            // Moves the loop past the value, so that it is not looked up as an option next.
            value = args[++i];
        }
        if (std::string error = rule->apply(o, value); !error.empty()) return {std::nullopt, std::move(error)};
    }
    return ParseResult{o, {}};
}

}  // namespace app
