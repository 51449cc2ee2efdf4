#include "render/UiPass.h"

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

}  // namespace

UiPass::~UiPass() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_icons) glDeleteTextures(1, &_icons);
    if (_glyphs) glDeleteTextures(1, &_glyphs);
}

bool UiPass::Init() {
    bool ok = _shader.Build("ui", shaders::kUiVertex, shaders::kUiFragment);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    // Until an atlas arrives, sprites sample one white texel.
    _icons = MakeTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    _glyphs = MakeTexture();
    return ok;
}

void UiPass::SetSpriteAtlas(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return;
    glBindTexture(GL_TEXTURE_2D, _icons);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Icons are shown from a quarter to full size: mipmaps keep them smooth.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void UiPass::UploadFont() {
    const engine::Font::Atlas& a = engine::Font::Default().atlas();
    if (a.pixels.empty()) return;
    if (a.pixels.data() == _glyphSource && a.width == _glyphWidth && a.height == _glyphHeight) return;
    glBindTexture(GL_TEXTURE_2D, _glyphs);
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

    // One vertex per index, each with the texture of its command, so the whole
    // UI goes out in a single draw whatever the texture changes.
    _verts.clear();
    _verts.reserve(_list.indices.size() * 9);
    for (const engine::UIDrawCommand& cmd : _list.commands) {
        float mode = cmd.texture == engine::UITexture::Sprites ? 1.0f : cmd.texture == engine::UITexture::Font ? 2.0f : 0.0f;
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount && i < _list.indices.size(); ++i) {
            uint32_t vi = _list.indices[i];
            if (vi >= _list.vertices.size()) continue;
            const engine::UIVertex& v = _list.vertices[vi];
            _verts.insert(_verts.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.x, v.color.y, v.color.z,
                                         v.color.w, mode});
        }
    }
    if (_verts.empty()) return 0;

    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_verts.size() * sizeof(float)), _verts.data(), GL_STREAM_DRAW);
    _shader.Use();
    glUniform2f(_shader.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1f(_shader.Uniform("uOnEdge"), engine::Font::kSdfOnEdge / 255.0f);
    glUniform1i(_shader.Uniform("uIcons"), 0);
    glUniform1i(_shader.Uniform("uGlyphs"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _icons);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphs);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_verts.size() / 9));
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 1;
}

}  // namespace render
