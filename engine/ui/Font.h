// The UI's typeface, DejaVu Sans Bold, read with stb_truetype. Metrics are in
// em units (multiply by a font size in canvas units). Letter shapes are baked
// on first demand into one signed-distance atlas, which the renderer uploads
// as a single-channel texture: a texel reads kSdfOnEdge on a letter's outline,
// more inside, less outside, changing by kSdfPixelDistScale per atlas pixel.
// A missing font file leaves fixed metrics and boxes for letters, and says so
// in one log line. This file's .cpp is the only place stb_truetype is compiled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kBakeEm = 40;     // atlas pixels per em
    static constexpr int kSdfPadding = 5;  // atlas pixels of distance around each letter
    static constexpr int kSdfOnEdge = 128;
    static constexpr float kSdfPixelDistScale = 128.0f / kSdfPadding;

    // The game's font, loaded on first use from the default path.
    static Font& Default();
    // Where Default() reads from (the web build packs the file elsewhere);
    // takes effect only before the first Default().
    static void SetDefaultPath(std::string path);

    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return _loaded; }
    const std::string& path() const { return _path; }

    // Vertical metrics in em units; descent is negative (below the baseline).
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }
    float lineGap() const { return _lineGap; }
    float lineHeight() const { return _ascent - _descent + _lineGap; }
    float Advance(char32_t cp) const;
    float Kerning(char32_t a, char32_t b) const;

    struct Glyph {
        // Quad around the pen position on the baseline, em units, y up; it
        // includes the distance padding.
        glm::vec2 min{0.0f}, max{0.0f};
        // As Sprite::uvRect: (u0, v0) top-left, (u1, v1) bottom-right.
        glm::vec4 uvRect{0.0f};
    };
    // Bakes the atlas on first use. Letters the atlas lacks show as '?'.
    const Glyph& GetGlyph(char32_t cp);
    // Bakes the atlas on a thread of its own (some tens of milliseconds of
    // letter shapes, off the first frame's path); the first GetGlyph or
    // atlas() waits for it. Without threads (the web) it does nothing and the
    // atlas is baked on first use. Main thread; once.
    void StartBaking();

    struct Atlas {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;  // width * height, row 0 first (v = 0)
    };
    const Atlas& atlas();

private:
    struct Impl;
    void Bake();
    void BakeFallback();
    void EnsureBaked();

    std::string _path;
    std::unique_ptr<Impl> _impl;
    bool _loaded = false;
    bool _baked = false;
    struct Baking;
    std::unique_ptr<Baking> _baking;  // the thread StartBaking began, until joined
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0.0f;
    float _latin[256] = {};  // advances of the first 256 code points
    mutable std::unordered_map<char32_t, float> _advances;
    mutable std::unordered_map<uint64_t, float> _kerning;
    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _missing;
    Atlas _atlas;
};

}  // namespace engine
