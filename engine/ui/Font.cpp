/*
 * Reads a TrueType file when constructed, serves advances and kerning directly from its tables,
 * and puts off drawing letter shapes until one is asked for. GetGlyph and atlas both pass through
 * EnsureBaked, which joins the running bake thread or calls Bake itself. Bake writes _glyphs,
 * _missing, _atlas and _baked, so these are read only after the join. Advance and Kerning can run
 * during a bake because they only read the stb data and write caches of their own.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>

// The web build has no threads: its letters are baked on first use.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define RB_BAKE_ON_A_THREAD 0
#else
#define RB_BAKE_ON_A_THREAD 1
#include <thread>
#endif

#include "engine/core/Log.h"

// The one translation unit that compiles stb_truetype.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

#if RB_BAKE_ON_A_THREAD
struct Font::Baking {
    std::thread thread;
};
#else
struct Font::Baking {};
#endif

namespace {

// A function-local static, so the path exists even when it is first needed during static
// initialisation.
std::string& DefaultPath() {
    static std::string path = Font::kDefaultPath;
    return path;
}

// Fixed metrics when the file is missing: a plain, slightly narrow face.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackSpace = 0.3f;

constexpr int kAtlasWidth = 1024;

// What the atlas holds: printable ASCII, Latin-1 and a few symbols the HUD
// texts use.
std::vector<char32_t> BakedCodePoints() {
    // 127 to 159 are control codes with no shape. The total is 95 + 96 + 12 = 203 code points.
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {U'\u2022', U'\u2026', U'\u20AC', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605',
                       U'\u2665', U'\u2713', U'\u2714', U'\u2716'})
        cps.push_back(c);
    return cps;
}

// 246 gives 256 and 256 stays 256; zero or less gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

// stb's info keeps a pointer into data, so the bytes must stay in place and unresized for as long
// as info is used.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units to em
};

Font& Font::Default() {
    static Font font(DefaultPath());
    return font;
}

void Font::SetDefaultPath(std::string path) { DefaultPath() = std::move(path); }

Font::Font(std::string path) : _path(std::move(path)), _impl(std::make_unique<Impl>()) {
    // Read in one go: a letter at a time takes milliseconds of start-up.
    std::ifstream in(_path, std::ios::binary | std::ios::ate);
    if (in) {
        const std::streamoff size = in.tellg();
        in.seekg(0);
        // An empty file or a failed tellg (-1) leaves data empty, which the check below treats
        // like a missing file.
        if (size > 0) {
            _impl->data.resize(static_cast<size_t>(size));
            if (!in.read(reinterpret_cast<char*>(_impl->data.data()), size)) _impl->data.clear();
        }
    }
    int offset = _impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_impl->info, _impl->data.data(), offset)) {
        Log::Warn(Format("[UI] font {0} could not be read; text uses fixed metrics", {_path}));
        _impl->data.clear();
        // The vertical metrics keep their defaults from the class, so a line is still 0.8 + 0.2 =
        // 1 em high.
        for (int c = 0; c < 256; ++c) _latin[c] = c == ' ' ? kFallbackSpace : kFallbackAdvance;
        return;
    }
    _loaded = true;
    // The scale for one pixel per em turns font units into ems: in a font of 2048 units per em, an
    // advance of 1024 becomes 0.5.
    _impl->emScale = stbtt_ScaleForMappingEmToPixels(&_impl->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    _ascent = ascent * _impl->emScale;
    _descent = descent * _impl->emScale;
    _lineGap = gap * _impl->emScale;
    // The first 256 Unicode code points get a plain table, so common text needs no hash lookup in
    // Advance.
    for (int c = 0; c < 256; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_impl->info, c, &advance, &bearing);
        _latin[c] = advance * _impl->emScale;
    }
}

Font::~Font() {
#if RB_BAKE_ON_A_THREAD
    // The thread works on this object's members, and destroying a std::thread that is still
    // joinable ends the program.
    if (_baking) _baking->thread.join();
#endif
}

float Font::Advance(char32_t cp) const {
    if (cp < 256) return _latin[cp];
    if (!_loaded) return kFallbackAdvance;
    auto it = _advances.find(cp);
    if (it != _advances.end()) return it->second;
    int advance = 0, bearing = 0;
    int glyph = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(cp));
    // Glyph index 0 means the font lacks the character. It then takes the width of '?', the shape
    // GetGlyph shows in its place.
    if (glyph == 0) glyph = stbtt_FindGlyphIndex(&_impl->info, '?');
    stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &bearing);
    float a = advance * _impl->emScale;
    // Filled from a const method without a lock, so Advance must stay on one thread; the same goes
    // for Kerning.
    _advances.emplace(cp, a);
    return a;
}

float Font::Kerning(char32_t a, char32_t b) const {
    if (!_loaded) return 0.0f;
    // The left letter fills the high 32 bits and the right one the low 32, so "AV" and "VA" have
    // separate entries. Pairs with zero kerning are cached too.
    uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    auto it = _kerning.find(key);
    if (it != _kerning.end()) return it->second;
    float k = stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(a), static_cast<int>(b)) * _impl->emScale;
    _kerning.emplace(key, k);
    return k;
}

#if RB_BAKE_ON_A_THREAD
void Font::StartBaking() {
    if (_baked || _baking) return;
    _baking = std::make_unique<Baking>();
    // The thread holds a plain pointer to this font, which can be neither copied nor moved.
    _baking->thread = std::thread([this] { Bake(); });
}
#else
void Font::StartBaking() {}
#endif

void Font::EnsureBaked() {
#if RB_BAKE_ON_A_THREAD
    // The join comes before _baked is read, because the thread writes that flag. Dropping the
    // finished thread keeps later calls from joining it a second time.
    if (_baking) {
        _baking->thread.join();
        _baking.reset();
    }
#endif
    if (!_baked) Bake();
}

const Font::Glyph& Font::GetGlyph(char32_t cp) {
    EnsureBaked();
    auto it = _glyphs.find(cp);
    // The reference stays valid as long as the font, since _glyphs is filled once and never
    // changed afterwards.
    return it != _glyphs.end() ? it->second : _missing;
}

const Font::Atlas& Font::atlas() {
    EnsureBaked();
    return _atlas;
}

void Font::Bake() {
    _baked = true;
    if (!_loaded) {
        BakeFallback();
        return;
    }
    struct Baked {
        char32_t cp;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* pixels = nullptr;
        int x = 0, y = 0;
    };
    float scale = _impl->emScale * kBakeEm;
    std::vector<Baked> baked;
    for (char32_t cp : BakedCodePoints()) {
        // Letters the font lacks get no entry, so GetGlyph answers with _missing.
        if (stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(cp)) == 0) continue;
        Baked b{cp};
        // A letter without an outline, such as the space, returns null pixels. With 25.6 levels
        // per pixel, the field falls from 128 on the outline to 0 at five pixels outside, just
        // where the padding ends.
        b.pixels = stbtt_GetCodepointSDF(&_impl->info, scale, static_cast<int>(cp), kSdfPadding,
                                         static_cast<unsigned char>(kSdfOnEdge), kSdfPixelDistScale, &b.w, &b.h,
                                         &b.xoff, &b.yoff);
        baked.push_back(b);
    }
    // Shelf packing, tallest first, one pixel apart so filtering never bleeds.
    std::vector<Baked*> order;
    // These pointers reach into baked, which must not grow from here on.
    for (auto& b : baked) order.push_back(&b);
    std::sort(order.begin(), order.end(), [](const Baked* a, const Baked* b) { return a->h > b->h; });
    int x = 1, y = 1, shelf = 0;
    for (Baked* b : order) {
        if (!b->pixels) continue;
        // The extra 1 keeps a free column at the right edge: at x = 1000 a letter 23 wide still
        // fits (1024), while one 24 wide starts a new shelf.
        if (x + b->w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b->x = x;
        b->y = y;
        x += b->w + 1;
        shelf = std::max(shelf, b->h);
    }
    _atlas.width = kAtlasWidth;
    // With the last shelf at y = 200 and 45 high, 246 rows are needed and 256 are allocated.
    _atlas.height = NextPowerOfTwo(y + shelf + 1);
    _atlas.pixels.assign(static_cast<size_t>(_atlas.width) * static_cast<size_t>(_atlas.height), 0);
    float w = static_cast<float>(_atlas.width), h = static_cast<float>(_atlas.height);
    for (auto& b : baked) {
        Glyph g;
        if (b.pixels) {
            for (int row = 0; row < b.h; ++row)
                std::copy_n(b.pixels + row * b.w, b.w,
                            _atlas.pixels.begin() + static_cast<ptrdiff_t>((b.y + row) * _atlas.width + b.x));
            stbtt_FreeSDF(b.pixels, nullptr);
            // stb measures yoff down from the baseline to the bitmap's top row.
            g.min = {static_cast<float>(b.xoff) / kBakeEm, -static_cast<float>(b.yoff + b.h) / kBakeEm};
            g.max = {static_cast<float>(b.xoff + b.w) / kBakeEm, -static_cast<float>(b.yoff) / kBakeEm};
            g.uvRect = {b.x / w, b.y / h, (b.x + b.w) / w, (b.y + b.h) / h};
        }
        // Letters without pixels are entered too, with an empty quad; otherwise a space would be
        // drawn as '?'.
        _glyphs.emplace(b.cp, g);
    }
    auto q = _glyphs.find(U'?');
    if (q != _glyphs.end()) _missing = q->second;
}

void Font::BakeFallback() {
    // One box for every letter: a distance field of a rectangle.
    constexpr int kSize = 24;
    _atlas.width = _atlas.height = 32;
    _atlas.pixels.assign(32 * 32, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Signed pixels from the box outline, five in from the edge: x = 0 gives -5 and a
            // value of 0, x = 5 gives 0 and 128, and the middle gives 6, which clamps to 255.
            int inside = std::min(std::min(x, kSize - 1 - x), std::min(y, kSize - 1 - y)) - kSdfPadding;
            float v = kSdfOnEdge + inside * kSdfPixelDistScale;
            _atlas.pixels[static_cast<size_t>(y * 32 + x)] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    Glyph box;
    // Shifts the quad by the padding, so the visible box starts 0.05 em right of the pen and
    // stands on the baseline. The quad is 24/40 = 0.6 em wide, as much as the fallback advance.
    box.min = {0.05f - float(kSdfPadding) / kBakeEm, -float(kSdfPadding) / kBakeEm};
    box.max = box.min + glm::vec2(float(kSize) / kBakeEm);
    box.uvRect = {0.0f, 0.0f, kSize / 32.0f, kSize / 32.0f};
    _missing = box;
    for (char32_t cp : BakedCodePoints())
        if (cp != U' ' && cp != U'\u00A0') _glyphs.emplace(cp, box);
    // Both spaces need empty entries of their own, or GetGlyph would return the box for them.
    _glyphs.emplace(U' ', Glyph{});
    _glyphs.emplace(U'\u00A0', Glyph{});
}

}  // namespace engine
