/*
 * Turns a pair of GLSL sources into a linked program and remembers where its uniforms are. Build
 * compiles and links first and replaces the held program only on success, so a failed build leaves
 * the earlier one usable. Uniform asks GL once per name, then answers from a map until the next
 * successful Build.
 */
#include "render/Shader.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace render {

namespace {

GLuint Compile(GLenum stage, std::string_view name, std::string_view source, std::string_view defines) {
    // The sources start with their "#version" line; defines go right after it.
    std::string text(source);
    size_t eol = text.find('\n');
    // GLSL ES wants the version line first: with "#version 300 es" the newline is at index 15 and
    // the defines go in at 16.
    text.insert(eol == std::string::npos ? text.size() : eol + 1, std::string(defines));
    GLuint s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the log reads as an empty string when GL reports length 0.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        engine::Log::Error(
            engine::Format("[render] shader {0} ({1}) does not compile: {2}",
                           {std::string(name), stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()}));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::~Shader() {
    if (_program) glDeleteProgram(_program);
}

bool Shader::Build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines,
                   std::string_view fragmentPrelude) {
    GLuint vs = Compile(GL_VERTEX_SHADER, name, vertex, defines);
    std::string fragmentDefines(defines);
    fragmentDefines += fragmentPrelude;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragment, fragmentDefines);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        engine::Log::Error(engine::Format("[render] shader {0} does not link: {1}", {std::string(name), log.data()}));
        glDeleteProgram(p);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = p;
    // Locations belong to one program, so those of the replaced one must go.
    _uniforms.clear();
    return true;
}

GLint Shader::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(_program, name);
    // A -1 is stored too, so a missing uniform is looked up once.
    _uniforms.emplace(name, loc);
    return loc;
}

}  // namespace render
