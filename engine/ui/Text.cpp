/*
 * Lays out a label and emits its quads. The text becomes runs, the runs become atoms (a glyph,
 * icon or break with its advance), and the atoms are cut into lines, measured and placed in the
 * rectangle's own space, y up. GetLayout caches the result and recomputes it when an input
 * differs; PopulateMesh draws from that cache. Font metrics are in ems, so they are multiplied by
 * the size in canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {

// Inline icons stand one em tall on the middle of the letters, with a little
// air on either side.
constexpr float kSpriteEm = 1.0f;
constexpr float kSpriteMarginEm = 0.05f;

struct Atom {
    enum class Kind { Glyph, Sprite, Break } kind = Kind::Glyph;
    char32_t cp = 0;
    SpriteId sprite = SpriteId::None;
    float size = 0.0f;
    float advance = 0.0f;
    float width = 0.0f;  // sprites: the icon's own width
    glm::vec4 color{1.0f};
};

// Tabs and plain spaces are the places where a line may wrap; a no-break space is not one of them.
bool IsSpace(const Atom& a) { return a.kind == Atom::Kind::Glyph && (a.cp == U' ' || a.cp == U'\t'); }

std::vector<Atom> MakeAtoms(const std::vector<TextRun>& runs, const Font& font) {
    std::vector<Atom> atoms;
    for (const TextRun& run : runs) {
        if (run.kind == TextRun::Kind::LineBreak) {
            atoms.push_back({Atom::Kind::Break, 0, SpriteId::None, run.size, 0.0f, 0.0f, run.color});
            continue;
        }
        if (run.kind == TextRun::Kind::Sprite) {
            Atom a{Atom::Kind::Sprite, 0, SpriteRegistry::TextSprite(run.sprite), run.size};
            // An unknown sprite, or one without a height, is laid out as a square.
            float aspect = 1.0f;
            if (const Sprite* s = SpriteRegistry::Get(a.sprite); s && s->pixelSize.y > 0.0f)
                aspect = s->pixelSize.x / s->pixelSize.y;
            // At size 40, a 128 by 64 icon is 80 wide and advances 84: 2 units of air on either
            // side.
            a.width = run.size * kSpriteEm * aspect;
            a.advance = a.width + 2.0f * kSpriteMarginEm * run.size;
            // Sprites show in white; only the label's opacity reaches them.
            a.color = glm::vec4(1.0f, 1.0f, 1.0f, run.color.w);
            atoms.push_back(a);
            continue;
        }
        char32_t prev = 0;
        for (char32_t cp : DecodeUtf8(run.text)) {
            // Dropped so that text with CRLF line ends shows no stray glyph.
            if (cp == U'\r') continue;
            if (cp == U'\uFFFD') cp = U'?';
            Atom a{Atom::Kind::Glyph, cp, SpriteId::None, run.size};
            a.advance = font.Advance(cp) * run.size;
            if (prev) a.advance += font.Kerning(prev, cp) * run.size;
            a.color = run.color;
            atoms.push_back(a);
            prev = cp;
        }
    }
    return atoms;
}

struct Line {
    size_t begin = 0, end = 0;
    float width = 0.0f;  // without trailing spaces
    float ascent = 0.0f, height = 0.0f, gap = 0.0f;
};

// Plain text still breaks lines at '\n'.
std::vector<TextRun> PlainRuns(const std::string& text, const glm::vec4& color, float size) {
    std::vector<TextRun> runs;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        TextRun r;
        r.text = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        r.color = color;
        r.size = size;
        // Empty pieces add no text run, but their breaks stay, so "\n\n" still gives blank lines.
        if (!r.text.empty()) runs.push_back(r);
        if (nl == std::string::npos) break;
        r.kind = TextRun::Kind::LineBreak;
        r.text.clear();
        runs.push_back(r);
        start = nl + 1;
    }
    return runs;
}

// Greedy lines: break at the last space that fits, or inside a word longer
// than the whole width. A break atom belongs to its line (it gives an empty
// line its height).
std::vector<Line> BreakLines(const std::vector<Atom>& atoms, float maxWidth) {
    std::vector<Line> lines;
    // SIZE_MAX means no space has been seen on this line yet.
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float x = 0.0f;
    auto close = [&](size_t end) { lines.push_back({lineStart, end}); };
    for (size_t i = 0; i < atoms.size(); ++i) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Kind::Break) {
            close(i + 1);
            lineStart = i + 1;
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space never starts a new line; it may hang over the edge. The i > lineStart test keeps
        // at least one atom on a line, even when that atom alone is wider than maxWidth.
        if (!IsSpace(a) && x + a.advance > maxWidth && i > lineStart) {
            const size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
            close(cut);
            // The space at the cut belongs to neither line. With width 100, letters of 20 and a
            // space of 10, "aaa bbb" overflows at the second b (90 + 20): the first line ends at 3
            // and the next starts at 4.
            lineStart = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
            lastSpace = SIZE_MAX;
            x = 0.0f;
            // Atoms already passed since the cut move to the new line, so their widths are added
            // up again.
            for (size_t k = lineStart; k < i; ++k) x += atoms[k].advance;
        }
        if (IsSpace(a)) lastSpace = i;
        x += a.advance;
    }
    // Empty text gets one empty line, and a final break opens another after it. lines.empty() is
    // tested before atoms.back(), which must not be called on an empty vector.
    if (lineStart < atoms.size() || lines.empty() || atoms.back().kind == Atom::Kind::Break) close(atoms.size());
    return lines;
}

// Line metrics from the biggest letter on each line (`fallback` on a line
// without letters); gives back the height of the whole block.
float MeasureLines(std::vector<Line>& lines, const std::vector<Atom>& atoms, const Font& f, float fallback) {
    float total = 0.0f;
    for (Line& line : lines) {
        float biggest = 0.0f;
        float width = 0.0f, trailing = 0.0f;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Atom& a = atoms[k];
            // Taken before breaks are skipped, so a line holding just a break gets its height from
            // the break's size.
            biggest = std::max(biggest, a.size);
            if (a.kind == Atom::Kind::Break) continue;
            width += a.advance;
            // The sum of the spaces since the last visible atom; leaving it out keeps centred and
            // right-aligned lines true to what is seen.
            trailing = IsSpace(a) ? trailing + a.advance : 0.0f;
        }
        if (biggest <= 0.0f) biggest = fallback;
        line.width = width - trailing;
        line.ascent = f.ascent() * biggest;
        line.gap = f.lineGap() * biggest;
        // The descent is negative, so subtracting it adds. With ascent 0.9, descent -0.2 and gap
        // 0.1, size 40 gives 44 + 4 = 48.
        line.height = (f.ascent() - f.descent()) * biggest + line.gap;
        total += line.height;
    }
    // The gap lies between lines, so the last one does not count: two such lines take 92, not 96.
    if (!lines.empty()) total -= lines.back().gap;
    return total;
}

Text::Item PlaceAtom(const Atom& a, float pen, float baseline, int line, const Font& f) {
    Text::Item item;
    item.size = a.size;
    item.color = a.color;
    item.line = line;
    item.pen = {pen, baseline};
    if (a.kind == Atom::Kind::Sprite) {
        item.sprite = a.sprite;
        // Halfway between ascent and descent: with 0.9 and -0.2 at size 40 that is 14 above the
        // baseline, so the icon runs from -6 to 34.
        float mid = baseline + a.size * (f.ascent() + f.descent()) * 0.5f;
        float side = a.size * kSpriteEm;
        item.box = {pen + kSpriteMarginEm * a.size, mid - side * 0.5f, a.width, side};
    } else {
        item.codePoint = a.cp;
    }
    return item;
}

}  // namespace

Font& Text::GetFont() const { return font ? *font : Font::Default(); }

// The reference points at the cached layout, which a later call overwrites when an input has
// changed.
const Text::Layout& Text::GetLayout() {
    RectTransform* rt = rectTransform();
    Rect area = rt ? rt->rect() : Rect{};
    // Compared field by field: a label that did not change costs no copy.
    bool same = _key.text == _text && _key.fontSize == fontSize && _key.alignment == alignment &&
                _key.wordWrap == wordWrap && _key.richText == richText && _key.font == font && _key.color == color &&
                _key.area == area;
    if (!same) {
        _layout = Compute(area, wordWrap);
        _key = Key{_text, fontSize, alignment, wordWrap, richText, font, color, area};
    }
    return _layout;
}

glm::vec2 Text::preferredSize() {
    RectTransform* rt = rectTransform();
    // Measured without word wrap, so the width does not depend on the current rectangle. The work
    // is repeated on each call and leaves the cache alone.
    return Compute(rt ? rt->rect() : Rect{}, false).bounds.size();
}

Text::Layout Text::Compute(const Rect& area, bool wrap) const {
    Font& f = GetFont();
    const std::vector<Atom> atoms =
        MakeAtoms(richText ? ParseRichText(_text, color, fontSize) : PlainRuns(_text, color, fontSize), f);
    // An infinite width turns wrapping off, leaving the breaks in the text. A rectangle without
    // width would otherwise put each letter on its own line.
    std::vector<Line> lines = BreakLines(atoms, wrap && area.width > 0.0f ? area.width : INFINITY);
    const float total = MeasureLines(lines, atoms, f, fontSize);

    // Alignment counts along rows of three: 5 gives column 2 and row 1, so right and middle.
    const int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;  // 0 top, 1 middle, 2 bottom
    // The top edge of the block. Text taller than the area is not cut: it runs out below, on both
    // sides or above, depending on the row.
    const float top = row == 0 ? area.yMax() : row == 1 ? area.center().y + total * 0.5f : area.yMin() + total;

    Layout out;
    out.lineCount = static_cast<int>(lines.size());
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    float y = top;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = y - line.ascent;
        const float left = col == 0   ? area.xMin()
                           : col == 1 ? area.center().x - line.width * 0.5f
                                      : area.xMax() - line.width;
        float pen = left;
        for (size_t k = line.begin; k < line.end; ++k) {
            if (atoms[k].kind == Atom::Kind::Break) continue;
            out.items.push_back(PlaceAtom(atoms[k], pen, baseline, static_cast<int>(li), f));
            pen += atoms[k].advance;
        }
        // The gap is added back so that the bounds end at the descent of the last line.
        lo = glm::min(lo, glm::vec2(left, y - line.height + line.gap));
        hi = glm::max(hi, glm::vec2(left + line.width, y));
        y -= line.height;
    }
    if (lines.empty() || lo.x > hi.x)
        out.bounds = Rect{area.center().x, top, 0.0f, 0.0f};
    else
        out.bounds = Rect::MinMax(lo, hi);
    return out;
}

void Text::PopulateMesh(UIDrawList& list, const glm::vec4& multiply) {
    if (_text.empty()) return;
    const Layout& layout = GetLayout();
    Font& f = GetFont();
    for (const Item& item : layout.items) {
        // The multiplier comes in here and not in the layout, so fading through it does not force
        // a new layout.
        glm::vec4 c = item.color * multiply;
        if (c.w <= 0.0f) continue;
        // Code point 0 marks an icon. One that is not registered keeps its space in the line but
        // draws nothing.
        if (item.codePoint == 0) {
            if (const Sprite* s = SpriteRegistry::Get(item.sprite))
                list.AddQuad(UITexture::Sprites, item.box, s->uvRect, c);
            continue;
        }
        const Font::Glyph& g = f.GetGlyph(item.codePoint);
        if (g.max.x <= g.min.x || g.max.y <= g.min.y) continue;  // a space
        // Glyph boxes are in ems from the pen on the baseline: a left edge of 0.05 at size 40
        // lands 2 units right of the pen.
        Rect quad = Rect::MinMax(item.pen + g.min * item.size, item.pen + g.max * item.size);
        list.AddQuad(UITexture::Font, quad, g.uvRect, c);
    }
}

}  // namespace engine
