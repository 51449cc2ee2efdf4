/*
 * Turns a label's tagged text into styled runs, and converts between UTF-8 and code points.
 * ParseRichText scans the bytes once, cutting them at newlines and tags, and hands the pieces to a
 * Parser. The Parser keeps a stack of colours and a stack of sizes whose tops style whatever is
 * added next, so the text before a tag must be handed over before the tag is applied. A tag that
 * does not parse leaves both stacks alone and its characters return to the plain text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/FloatText.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The size test comes first because std::equal reads as many characters from b as a holds. The
// casts matter too: std::tolower is undefined for the negative values a plain char can take.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Tries the names first, then the hex forms; nullopt makes Tag reject the whole tag.
std::optional<glm::vec4> ParseColor(std::string_view v) {
    struct Named {
        const char* name;
        glm::vec4 color;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.125f, 0.94f, 1}},
    };
    for (const Named& n : kNames)
        if (EqualsNoCase(v, n.name)) return n.color;
    if (v.empty() || v[0] != '#') return std::nullopt;
    v.remove_prefix(1);
    // Also keeps the digits array, which has room for eight, from overflowing.
    if (v.size() != 3 && v.size() != 6 && v.size() != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < v.size(); ++i)
        if ((digits[i] = HexDigit(v[i])) < 0) return std::nullopt;
    // Starts opaque: three and six digits leave alpha at 1, and eight digits overwrite it.
    glm::vec4 c(1.0f);
    if (v.size() == 3) {
        // Times 17 doubles a digit: 8 becomes 136, the same as 88 in the long form, and F becomes
        // 255.
        for (int i = 0; i < 3; ++i) c[i] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else {
        for (size_t i = 0; i < v.size() / 2; ++i)
            c[static_cast<int>(i)] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    }
    return c;
}

std::optional<float> ParseNumber(std::string_view v) { return ParseFloat(v); }

// `current` is the innermost open size, so relative sizes build on each other: from 40, 50% gives
// 20, and another 50% inside it gives 10.
std::optional<float> ParseSize(std::string_view v, float current) {
    if (v.empty()) return std::nullopt;
    if (v.back() == '%') {
        auto p = ParseNumber(v.substr(0, v.size() - 1));
        if (!p || *p < 0.0f) return std::nullopt;
        return current * *p / 100.0f;
    }
    if (v[0] == '+' || v[0] == '-') {
        auto d = ParseNumber(v.substr(1));
        if (!d) return std::nullopt;
        // A step down stops at zero: 40 with -50 gives 0, not -10.
        return std::max(0.0f, v[0] == '+' ? current + *d : current - *d);
    }
    auto n = ParseNumber(v);
    if (!n || *n < 0.0f) return std::nullopt;
    return n;
}

std::optional<int> ParseSpriteIndex(std::string_view v) {
    // <sprite=N> and the quoted <sprite="N"> forms
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    int out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be a number: "12a" stops early, a number too big for int sets ec, and
    // "-1" parses but is refused as negative.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || out < 0) return std::nullopt;
    return out;
}

class Parser {
public:
    Parser(const glm::vec4& baseColor, float baseSize) : _baseAlpha(baseColor.w) {
        // The label's own style is the bottom entry of each stack and is never popped, so back()
        // is valid everywhere below.
        _colors.push_back(baseColor);
        _sizes.push_back(baseSize);
    }

    void Text(std::string_view s) {
        if (s.empty()) return;
        // Extends the last run when the style is equal, which rejoins text that a rejected tag had
        // split. A sprite or line break in between keeps two runs apart.
        if (!_runs.empty() && _runs.back().kind == TextRun::Kind::Text && _runs.back().color == _colors.back() &&
            _runs.back().size == _sizes.back()) {
            _runs.back().text += s;
            return;
        }
        TextRun r;
        r.text = std::string(s);
        Style(r);
        _runs.push_back(std::move(r));
    }

    void Break() {
        TextRun r;
        r.kind = TextRun::Kind::LineBreak;
        // A break carries a style as well, because its size gives an empty line its height.
        Style(r);
        _runs.push_back(r);
    }

    // True when `tag` (without the brackets) is one we know and it was applied.
    bool Tag(std::string_view tag) {
        if (tag.empty()) return false;
        if (tag[0] == '/') {
            std::string_view name = tag.substr(1);
            if (EqualsNoCase(name, "color")) {
                // Colours and sizes close independently, so <color=red><size=20></color></size>
                // works although the tags overlap.
                if (_colors.size() > 1) _colors.pop_back();
                return true;
            }
            if (EqualsNoCase(name, "size")) {
                if (_sizes.size() > 1) _sizes.pop_back();
                return true;
            }
            return false;
        }
        if (EqualsNoCase(tag, "br")) {
            Break();
            return true;
        }
        size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
        if (EqualsNoCase(name, "color")) {
            auto c = ParseColor(value);
            if (!c) return false;
            // Multiplies by the label's alpha, not by the enclosing tag's, so nested colours do
            // not fade twice. With a label at 0.5, #FF000080 gives 128/255 * 0.5, about 0.25.
            c->w *= _baseAlpha;
            _colors.push_back(*c);
            return true;
        }
        if (EqualsNoCase(name, "size")) {
            auto s = ParseSize(value, _sizes.back());
            if (!s) return false;
            _sizes.push_back(*s);
            return true;
        }
        if (EqualsNoCase(name, "sprite")) {
            auto n = ParseSpriteIndex(value);
            if (!n) return false;
            TextRun r;
            r.kind = TextRun::Kind::Sprite;
            r.sprite = *n;
            Style(r);
            _runs.push_back(r);
            return true;
        }
        return false;
    }

    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    void Style(TextRun& r) const {
        r.color = _colors.back();
        r.size = _sizes.back();
    }

    float _baseAlpha;
    std::vector<glm::vec4> _colors;
    std::vector<float> _sizes;
    std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const glm::vec4& baseColor, float baseSize) {
    Parser p(baseColor, baseSize);
    size_t i = 0, plainStart = 0;
    // Leaves plainStart where it is; the caller must move it past what was flushed, or that text
    // would be added twice.
    auto flush = [&](size_t end) {
        if (end > plainStart) p.Text(text.substr(plainStart, end - plainStart));
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            flush(i);
            p.Break();
            plainStart = ++i;
            continue;
        }
        if (c == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A '<' whose '>' comes after another '<' (or never) is plain text.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Must run before Tag, which may change the style or append a sprite or break that
                // belongs after this text.
                flush(i);
                if (p.Tag(tag)) {
                    plainStart = i = close + 1;
                    continue;
                }
                // Shown as written, in the style around it.
                plainStart = i;
                // Skips past the '>' but leaves plainStart at the '<', so the next flush includes
                // the brackets.
                i = close + 1;
                continue;
            }
        }
        ++i;
    }
    flush(text.size());
    return p.Take();
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8SequenceLength(s, i);
        // Steps over one byte only, so decoding picks up again at the next byte that starts a
        // valid sequence.
        if (n == 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The lead byte keeps 7, 5, 4 or 3 bits; each continuation byte 6.
        auto lead = static_cast<unsigned char>(s[i]);
        // For two bytes the mask is 0x7F >> 2 = 0x1F: C3 A9 gives 3 from the lead, then 3 * 64 +
        // 0x29 = 0xE9.
        char32_t cp = n == 1 ? lead : lead & (0x7Fu >> n);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Picks the shortest form by range and writes the high bits first: U+20AC takes three bytes, E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine
