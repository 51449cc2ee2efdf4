/*
 * Checks an address and passes it to a replaceable opener callback. OpenURL runs IsWebAddress
 * first, so the callback never sees an address that failed the check; with no callback installed
 * it logs the address and still returns true. The callback is process-wide state, shared by
 * OpenURL and SetOpener.
 */
#include "engine/services/Browser.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

// Only `s` is lowered, so `prefix` must be given in lower case or its letters never match.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (char ch : url) {
        // Where char is signed, a UTF-8 byte would be negative and fail as <= 0x20; the cast lets
        // it pass.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    return true;
}

bool Browser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warn("[Browser] not a web address, not opened");
        return false;
    }
    std::string address(url);
    if (!Opener()) {
        Log::Info("[Browser] open " + address);
        return true;
    }
    if (Opener()(address)) return true;
    Log::Warn("[Browser] could not open " + address);
    return false;
}

void Browser::SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace engine
