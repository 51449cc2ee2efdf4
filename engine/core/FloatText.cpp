#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::optional<float> ParseFloat(std::string_view text) {
    // strtof takes more than the plain form (spaces, '+', hex); those are refused first.
    if (text.empty() || text.size() > 64) return std::nullopt;
    char first = text.front();
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' ||
          first == 'n' || first == 'N'))
        return std::nullopt;
    if (text.size() > 1 && first == '-' && (text[1] == '+' || text[1] == '-' || text[1] == ' ')) return std::nullopt;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == ' ' || c == '(') return std::nullopt;
    char buf[65];
    text.copy(buf, text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(buf, &end);
    if (end != buf + text.size()) return std::nullopt;
    // Out of range is beyond the largest float or below the smallest one;
    // the tiny (subnormal) floats in between read fine.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0f)) return std::nullopt;
    return v;
}

std::string ShortestText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace engine
