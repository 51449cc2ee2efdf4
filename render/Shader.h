// One linked GLSL ES 3.00 program and its uniform locations by name. The same
// sources run on desktop GL ES and on WebGL 2, so they stay within ES 3.00.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace render {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles both stages with `defines` ("#define X 1\n" lines) after the
    // version line, and `fragmentPrelude` (shared functions) after those in
    // the fragment stage. Logs the compiler's message and returns false on failure.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {},
               std::string_view fragmentPrelude = {});
    void Use() const { glUseProgram(_program); }
    GLuint program() const { return _program; }
    // -1 when the uniform does not exist or was optimised away (GL ignores it).
    GLint Uniform(const char* name);

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace render
