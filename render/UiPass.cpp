/*
 * Turns the engine's UI draw list into triangles and draws them with three builds of one shader
 * pair. Init must come first, on a live GL context, because it creates the textures that
 * SetSpriteAtlas and UploadFont later fill. Each Draw rebuilds the list, refreshes the font atlas
 * if it changed, flattens the indexed vertices into one float array and notes runs of a single
 * kind. It then uploads that array and issues one draw per run. Array order is paint order, so
 * runs may be joined only when they are neighbours.
 */
#include "render/UiPass.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "render/ShaderSources.h"

namespace render {

namespace {

GLuint MakeTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

// The values index _shaders and are stored in Run::kind, so they must stay in step with the order
// in which Init builds the shaders.
enum Kind { kPlain = 0, kIcons = 1, kLetters = 2 };
constexpr int kFloatsPerVertex = 8;  // position 2, uv 2, colour 4
constexpr int kIconMipLevels = 3;    // below the full-size one

// Any texture kind other than Sprites or Font is drawn as plain.
int KindOf(engine::UITexture t) {
    return t == engine::UITexture::Sprites ? kIcons : t == engine::UITexture::Font ? kLetters : kPlain;
}

}  // namespace

// A handle of zero means Init never ran, so there is nothing to delete. The GL context must still
// be current here.
UiPass::~UiPass() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_icons) glDeleteTextures(1, &_icons);
    if (_glyphs) glDeleteTextures(1, &_glyphs);
}

bool UiPass::Init() {
    bool ok = _shaders[kPlain].Build("ui", shaders::kUiVertex, shaders::kUiFragment);
    // The &= does not short-circuit, so the later shaders are still built after one has failed.
    // The define picks the variant of the shared source.
    ok &= _shaders[kIcons].Build("ui icons", shaders::kUiVertex, shaders::kUiFragment, "#define ICONS 1\n");
    ok &= _shaders[kLetters].Build("ui letters", shaders::kUiVertex, shaders::kUiFragment, "#define LETTERS 1\n");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Offsets are in bytes: uv starts after 2 floats (8 bytes) and colour after 4 (16 bytes),
    // within a stride of 32.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // Until an atlas arrives, sprites sample one white texel.
    _icons = MakeTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // This texture has no storage until UploadFont gives it some, which Draw does before any
    // letters are drawn.
    _glyphs = MakeTexture();
    return ok;
}

void UiPass::SetSpriteAtlas(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return;
    _awaitingSprites = false;
    glBindTexture(GL_TEXTURE_2D, _icons);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Icons are shown from a quarter to full size: mipmaps keep them smooth.
    // They are averaged here rather than by glGenerateMipmap, which a software
    // renderer runs as draws it must first compile (over a tenth of a second
    // at start-up); the premultiplied texels average without dark fringes.
    // Three levels below the full one are all the icons need, and each still
    // has a texel of the gutter between cells.
    std::vector<uint8_t> level(rgba, rgba + static_cast<size_t>(width) * height * 4), half;
    // Each pass halves both sides, never below 1, and stops early once the level is 1x1. An atlas
    // of 6x1 gives 3x1 and then 1x1, so mips ends at 2 rather than 3.
    int w = width, h = height, mips = 0;
    for (; mips < kIconMipLevels && (w > 1 || h > 1); ++mips) {
        const int hw = std::max(w / 2, 1), hh = std::max(h / 2, 1);
        half.resize(static_cast<size_t>(hw) * hh * 4);
        for (int y = 0; y < hh; ++y) {
            // The clamp matters when a side is already 1: with h = 1, row 2 * y + 1 would be 1,
            // past the end, so row 0 is used twice. The columns are clamped the same way.
            const uint8_t* r0 = &level[static_cast<size_t>(std::min(2 * y, h - 1)) * w * 4];
            const uint8_t* r1 = &level[static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * 4];
            for (int x = 0; x < hw; ++x) {
                const size_t a = static_cast<size_t>(std::min(2 * x, w - 1)) * 4;
                const size_t b = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * 4;
                // The + 2 rounds to nearest instead of down: 10, 10, 11 and 11 sum to 42, and 44 /
                // 4 gives 11.
                for (int c = 0; c < 4; ++c)
                    half[(static_cast<size_t>(y) * hw + x) * 4 + c] =
                        static_cast<uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
            }
        }
        // The level just made becomes the source of the next one, and the old buffer is reused for
        // output.
        level.swap(half);
        w = hw;
        h = hh;
        glTexImage2D(GL_TEXTURE_2D, mips + 1, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    // Without this limit GL expects a chain down to 1x1, and a mipmapped filter on the shorter
    // chain would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mips);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void UiPass::UploadFont() {
    const engine::Font::Atlas& a = engine::Font::Default().atlas();
    if (a.pixels.empty()) return;
    // The pixel address and the size identify the atlas already uploaded, so an unchanged font
    // costs no upload per frame.
    if (a.pixels.data() == _glyphSource && a.width == _glyphWidth && a.height == _glyphHeight) return;
    glBindTexture(GL_TEXTURE_2D, _glyphs);
    // Glyph rows are one byte per texel, so their length need not be a multiple of four, which the
    // default alignment assumes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE, a.pixels.data());
    _glyphSource = a.pixels.data();
    _glyphWidth = a.width;
    _glyphHeight = a.height;
}

int UiPass::Draw(engine::World& world, int width, int height) {
    _list.Build(world);
    if (_list.commands.empty()) return 0;
    UploadFont();

    // One vertex per index, in the list's order; each run of commands of one
    // kind becomes one draw.
    _verts.clear();
    _verts.reserve(_list.indices.size() * kFloatsPerVertex);
    _runs.clear();
    for (const engine::UIDrawCommand& cmd : _list.commands) {
        if (_awaitingSprites && cmd.texture == engine::UITexture::Sprites) continue;
        const int kind = KindOf(cmd.texture);
        const auto first = static_cast<GLint>(_verts.size() / kFloatsPerVertex);
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount && i < _list.indices.size(); ++i) {
            uint32_t vi = _list.indices[i];
            if (vi >= _list.vertices.size()) continue;
            const engine::UIVertex& v = _list.vertices[vi];
            _verts.insert(_verts.end(),
                          {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.x, v.color.y, v.color.z, v.color.w});
        }
        const auto count = static_cast<GLsizei>(_verts.size() / kFloatsPerVertex) - first;
        if (count == 0) continue;
        // Joining is valid because a skipped command adds no vertices, so neighbouring runs are
        // contiguous. Two plain commands of 6 vertices and then 12 letter vertices give the runs
        // (plain, 0, 12) and (letters, 12, 12).
        if (!_runs.empty() && _runs.back().kind == kind)
            _runs.back().count += count;
        else
            _runs.push_back({kind, first, count});
    }
    if (_runs.empty()) return 0;

    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_verts.size() * sizeof(float)), _verts.data(),
                 GL_STREAM_DRAW);
    // Uniforms belong to a program, so each of the three needs its own copy. Letters read texture
    // unit 1 and the others unit 0.
    for (int k = 0; k < 3; ++k) {
        Shader& shader = _shaders[k];
        shader.Use();
        glUniform2f(shader.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1f(shader.Uniform("uOnEdge"), engine::Font::kSdfOnEdge / 255.0f);
        glUniform1i(shader.Uniform("uAtlas"), k == kLetters ? 1 : 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _icons);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphs);
    // Unit 0 is made active again because the upload methods bind to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);

    // Paint order alone decides what is on top. Depth testing and culling stay off after Draw;
    // only blending is switched back.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are premultiplied by alpha, so the source is added unscaled.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // No kind is -1, so the first run selects its shader.
    int current = -1;
    for (const Run& run : _runs) {
        if (run.kind != current) _shaders[run.kind].Use();
        current = run.kind;
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return static_cast<int>(_runs.size());
}

}  // namespace render
