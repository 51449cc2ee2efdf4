#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The lead bytes of sequences of two to four bytes, and the range their
// second byte must fall in: what rules out overlong forms, surrogates and
// code points beyond U+10FFFF. Every later byte is 0x80-0xBF.
struct Lead {
    unsigned char first, last;
    size_t length;
    unsigned char secondLo, secondHi;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

}  // namespace

size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    for (const Lead& lead : kLeads) {
        if (c < lead.first || c > lead.last) continue;
        if (i + lead.length > s.size()) return 0;
        if (at(i + 1) < lead.secondLo || at(i + 1) > lead.secondHi) return 0;
        for (size_t k = 2; k < lead.length; ++k)
            if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
        return lead.length;
    }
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
