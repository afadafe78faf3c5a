/*
 * Turns a vertex and a fragment body into a linked GL program and hands out its uniform locations.
 * build() sends both stages through compile(), links them into id_ and, on failure, leaves the
 * driver's log in error. loc() reads id_, so it needs a successful build() first.
 */
#include "platform/render/internal/gl_program.h"

#include "platform/render/internal/gl_shaders.h"

namespace dig {
namespace {

GLuint compile(GLenum kind, bool es, const char* body, const std::string& defines,
               std::string& error) {
    GLuint s = glCreateShader(kind);
    // GLSL wants the version line ahead of any other code, so the defines go second. The null
    // length array means that each part ends at its terminating zero.
    const char* parts[3] = {glsl::versionLine(es), defines.c_str(), body};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(bool es, const char* vs, const char* fs, std::string& error,
                      const std::string& defines) {
    GLuint v = compile(GL_VERTEX_SHADER, es, vs, defines, error);
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, es, fs, defines, error) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // Still attached, the shaders are just marked here and go away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        return false;
    }
    return true;
}

GLint GlProgram::loc(const char* name) {
    auto it = locs_.find(name);
    if (it != locs_.end()) return it->second;
    GLint l = glGetUniformLocation(id_, name);
    // An unknown name is remembered as -1, which glUniform calls ignore.
    locs_[name] = l;
    return l;
}

}  // namespace dig
