// A linked GL program of the renderer, with its uniform locations looked up once.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/engine/math.h"

namespace dig {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();
    // `defines` go between the version line and the source ("#define SUN_SHADOW\n"); false
    // with the compiler's or linker's message.
    bool build(bool es, const char* vs, const char* fs, std::string& error,
               const std::string& defines = "");
    void use() const { glUseProgram(id_); }
    // Uniform names are string literals: their addresses key the cache.
    GLint loc(const char* name);
    void set(const char* n, const Mat4& m) { glUniformMatrix4fv(loc(n), 1, GL_FALSE, m.m); }
    void set(const char* n, Vec3 v) { glUniform3f(loc(n), v.x, v.y, v.z); }
    void set(const char* n, Color c) { glUniform4f(loc(n), c.r, c.g, c.b, c.a); }
    void setRgb(const char* n, Color c) { glUniform3f(loc(n), c.r, c.g, c.b); }
    void set(const char* n, float a, float b) { glUniform2f(loc(n), a, b); }
    void set(const char* n, int i) { glUniform1i(loc(n), i); }

  private:
    GLuint id_ = 0;
    std::unordered_map<const char*, GLint> locs_;
};

}  // namespace dig
