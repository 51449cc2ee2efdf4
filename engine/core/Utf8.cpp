#include "engine/core/Utf8.h"

namespace engine {

size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    auto cont = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return k < s.size() && at(k) >= lo && at(k) <= hi;
    };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
    if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
    if (c >= 0xE1 && c <= 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
    if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    return 0;
}

size_t ReplaceInvalidUtf8(std::string& s) {
    // Most text is clean: find the first bad byte before copying anything.
    size_t i = 0;
    for (size_t n; i < s.size() && (n = Utf8SequenceLength(s, i)) != 0;) i += n;
    if (i == s.size()) return 0;
    std::string out(s, 0, i);
    out.reserve(s.size() + 16);
    size_t replaced = 0;
    while (i < s.size()) {
        size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            out += kReplacementCharacter;
            ++replaced;
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    s = std::move(out);
    return replaced;
}

}  // namespace engine
