// The GL renderer: shadow pass, sky, opaque meshes in scene order, see-through meshes far to
// near without depth writes, particles, debug lines, then the 2D overlay.
//
// Sections: programs | meshes | shadow map | views | particles and lines | overlay | frame
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/render/internal/gl_shaders.h"
#include "platform/render/renderer.h"

namespace dig {
namespace {

struct FlatVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

Mat4 normalMatrix(const Mat4& model) {
    Mat4 inv = model.inverse();
    Mat4 n;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            n.at(r, c) = inv.at(c, r);
    return n;
}

class Program {
  public:
    bool build(bool es, const char* vs, const char* fs, std::string& error) {
        GLuint v = compile(GL_VERTEX_SHADER, es, vs, error);
        GLuint f = v ? compile(GL_FRAGMENT_SHADER, es, fs, error) : 0;
        if (!v || !f) return false;
        id_ = glCreateProgram();
        glAttachShader(id_, v);
        glAttachShader(id_, f);
        glLinkProgram(id_);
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
    void use() const { glUseProgram(id_); }
    GLint loc(const char* name) {
        auto it = locs_.find(name);
        if (it != locs_.end()) return it->second;
        GLint l = glGetUniformLocation(id_, name);
        locs_[name] = l;
        return l;
    }
    void set(const char* n, const Mat4& m) { glUniformMatrix4fv(loc(n), 1, GL_FALSE, m.m); }
    void set3x3(const char* n, const Mat4& m) {
        float k[9] = {m.at(0, 0), m.at(1, 0), m.at(2, 0), m.at(0, 1), m.at(1, 1),
                      m.at(2, 1), m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        glUniformMatrix3fv(loc(n), 1, GL_FALSE, k);
    }
    void set(const char* n, Vec3 v) { glUniform3f(loc(n), v.x, v.y, v.z); }
    void set(const char* n, Color c) { glUniform4f(loc(n), c.r, c.g, c.b, c.a); }
    void setRgb(const char* n, Color c) { glUniform3f(loc(n), c.r, c.g, c.b); }
    void set(const char* n, float a, float b) { glUniform2f(loc(n), a, b); }
    void set(const char* n, int i) { glUniform1i(loc(n), i); }

  private:
    static GLuint compile(GLenum kind, bool es, const char* body, std::string& error) {
        GLuint s = glCreateShader(kind);
        const char* parts[2] = {glsl::versionLine(es), body};
        glShaderSource(s, 2, parts, nullptr);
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
    GLuint id_ = 0;
    std::map<std::string, GLint> locs_;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::shared_ptr<const Mesh> keep;  // the address stays this mesh's while it is cached
};

struct GpuTexture {
    GLuint id = 0;
    unsigned version = 0;
};

class GlRenderer : public Renderer {
  public:
    bool init(std::string& error);
    ~GlRenderer() override;
    const char* name() const override { return "gl"; }
    void render(const RenderFrame& f) override;
    bool readPixels(int& w, int& h, std::vector<uint8_t>& rgba) override;
    RenderStats stats() const override { return stats_; }
    void finish() override { glFinish(); }

  private:
    const GpuMesh& gpu(const std::shared_ptr<const Mesh>& m);
    GLuint texture(const TextureSource* t);
    Mat4 shadowPass(const RenderFrame& f, const ViewPass& v);
    void drawSky(const RenderFrame& f, const ViewPass& v);
    void drawMeshes(const RenderFrame& f, const ViewPass& v, const Mat4& lightVP, bool shadowOn);
    void drawParticles(const RenderFrame& f, const ViewPass& v);
    void drawLines(const RenderFrame& f, const ViewPass& v);
    void drawWorldText(const RenderFrame& f, const ViewPass& v);
    void drawSprites(const RenderFrame& f, const ViewPass& v);
    void drawList(const UiDrawList& ui, const Mat4& viewProj);
    void drawOverlay(const RenderFrame& f);
    void streamFlat(const std::vector<FlatVertex>& verts, const std::vector<uint32_t>* idx);

    bool es_ = false;
    Program mesh_, depth_, sky_, flat_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const TextureSource*, GpuTexture> textures_;
    GLuint emptyVao_ = 0, flatVao_ = 0, flatVbo_ = 0, flatIbo_ = 0, whiteTex_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 1024;
    int width_ = 0, height_ = 0;
    long frameCount_ = 0;
    RenderStats stats_;
};

// ---------------------------------------------------------------- programs

bool GlRenderer::init(std::string& error) {
    es_ = !epoxy_is_desktop_gl();
    int ver = epoxy_gl_version();
    if ((!es_ && ver < 33) || (es_ && ver < 30)) {
        error = "GL " + std::to_string(ver / 10) + "." + std::to_string(ver % 10) +
                " is too old (3.3 core or ES 3.0 needed)";
        return false;
    }
    if (!mesh_.build(es_, glsl::kMeshVertex, glsl::kMeshFragment, error) ||
        !depth_.build(es_, glsl::kDepthVertex, glsl::kDepthFragment, error) ||
        !sky_.build(es_, glsl::kSkyVertex, glsl::kSkyFragment, error) ||
        !flat_.build(es_, glsl::kFlatVertex, glsl::kFlatFragment, error))
        return false;
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glGenBuffers(1, &flatIbo_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(20));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("renderer: the shadow map framebuffer is incomplete; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    auto str = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    Log::debug("renderer: " + str(GL_VERSION) + " on " + str(GL_RENDERER));
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_)
        glDeleteTextures(1, &t.id);
}

// ---------------------------------------------------------------- meshes

const GpuMesh& GlRenderer::gpu(const std::shared_ptr<const Mesh>& m) {
    auto it = meshes_.find(m.get());
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    g.keep = m;
    std::vector<float> data;
    data.reserve(m->positions.size() * 10);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vec3 p = m->positions[i], n = i < m->normals.size() ? m->normals[i] : Vec3::up();
        Color c = i < m->colors.size() ? m->colors[i] : Color{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * 4),
                 m->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m->indices.size());
    return meshes_.emplace(m.get(), std::move(g)).first->second;
}

GLuint GlRenderer::texture(const TextureSource* t) {
    if (!t || t->pixels.empty()) return whiteTex_;
    GpuTexture& g = textures_[t];
    if (g.id && g.version == t->version) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (t->channels == 1)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width, t->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     t->pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels.data());
    GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t->version;
    return g.id;
}

// ---------------------------------------------------------------- shadow map

// Fits one shadow map around the part of the view within the shadow distance, snapped to
// whole texels so that the shadows' edges do not crawl as the camera moves.
Mat4 GlRenderer::shadowPass(const RenderFrame& f, const ViewPass& v) {
    float dist = std::min(f.sky.sky ? f.sky.shadowDistance : 70.0f, v.farZ);
    Mat4 invView = v.view.inverse();
    float tx = 1.0f / v.projection.at(0, 0), ty = 1.0f / v.projection.at(1, 1);
    bool ortho = v.projection.at(3, 3) == 1.0f;
    Vec3 corners[8];
    int k = 0;
    for (float d : {v.nearZ, dist})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vec3 p = ortho ? Vec3{sx * tx, sy * ty, -d} : Vec3{sx * tx * d, sy * ty * d, -d};
                corners[k++] = invView.transformPoint(p);
            }
    Vec3 center{};
    for (Vec3 c : corners)
        center += c;
    center = center / 8.0f;
    float radius = 0;
    for (Vec3 c : corners)
        radius = std::max(radius, distance(c, center));
    radius = std::ceil(radius);
    Vec3 dir = normalize(f.light.direction);
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up();
    Mat4 lightView = Mat4::lookAt({}, dir, up);
    Vec3 lc = lightView.transformPoint(center);
    float texel = 2 * radius / static_cast<float>(shadowSize_);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    Mat4 proj = Mat4::orthographic(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                   -lc.z - radius - 120.0f, -lc.z + radius);
    Mat4 lightVP = proj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);  // a clear honours the depth mask
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uLightViewProj", lightVP);
    for (const DrawItem& d : f.casters) {
        const GpuMesh& g = gpu(d.mesh);
        depth_.set("uModel", d.model);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    return lightVP;
}

// ---------------------------------------------------------------- views

void GlRenderer::drawSky(const RenderFrame& f, const ViewPass& v) {
    sky_.use();
    sky_.set("uInvViewProj", (v.projection * v.view).inverse());
    sky_.set("uCameraPos", v.position);
    sky_.setRgb("uTop", f.sky.top);
    sky_.setRgb("uHorizon", f.sky.horizon);
    sky_.setRgb("uGround", f.sky.ground);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderer::drawMeshes(const RenderFrame& f, const ViewPass& v, const Mat4& lightVP,
                            bool shadowOn) {
    mesh_.use();
    mesh_.set("uViewProj", v.projection * v.view);
    mesh_.set("uLightViewProj", lightVP);
    mesh_.set("uCameraPos", v.position);
    SunLight sun = f.light;
    if (!sun.present) {
        // No light in the scene: a soft default so that models still read.
        sun.direction = normalize(Vec3{0.4f, -0.8f, 0.45f});
        sun.intensity = 0.8f;
    }
    mesh_.set("uLightDir", normalize(sun.direction));
    mesh_.set("uLightColor", Vec3{sun.color.r, sun.color.g, sun.color.b} * sun.intensity);
    Color amb = sun.ambient;
    mesh_.setRgb("uAmbientSky", amb);
    mesh_.setRgb("uAmbientGround",
                 Color{amb.r * 0.55f + 0.08f, amb.g * 0.5f + 0.06f, amb.b * 0.45f + 0.04f});
    mesh_.set("uShadowOn", shadowOn ? 1 : 0);
    mesh_.set("uShadowTexel", 1.0f / static_cast<float>(shadowSize_),
              1.0f / static_cast<float>(shadowSize_));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    mesh_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE0);
    bool fog = f.sky.sky && f.sky.fog;
    mesh_.set("uFogOn", fog ? 1 : 0);
    mesh_.setRgb("uFogColor", f.sky.fogColor);
    mesh_.set("uFogRange", f.sky.fogStart, f.sky.fogEnd);

    auto draw = [&](const DrawItem& d) {
        const GpuMesh& g = gpu(d.mesh);
        mesh_.set("uModel", d.model);
        mesh_.set3x3("uNormalMat", normalMatrix(d.model));
        mesh_.set("uColor", d.color);
        mesh_.set("uUnlit", d.unlit ? 1 : 0);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshesDrawn;
        stats_.triangles += g.count / 3;
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed and the view flips z, so front faces arrive clockwise.
    glFrontFace(GL_CW);
    for (const DrawItem& d : v.opaque) {
        // A mirrored object (negative scale) turns its faces over.
        Mat4 m = d.model;
        Vec3 x{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, y{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
            z{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        glFrontFace(dot(cross(x, y), z) < 0 ? GL_CCW : GL_CW);
        draw(d);
    }
    glFrontFace(GL_CW);
    if (!v.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawItem& d : v.transparent)
            draw(d);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
}

// ---------------------------------------------------------------- particles and lines

void GlRenderer::streamFlat(const std::vector<FlatVertex>& verts,
                            const std::vector<uint32_t>* idx) {
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FlatVertex)),
                 verts.data(), GL_STREAM_DRAW);
    if (idx)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx->size() * 4), idx->data(),
                     GL_STREAM_DRAW);
}

void GlRenderer::drawParticles(const RenderFrame& f, const ViewPass& v) {
    if (f.particles.empty()) return;
    Vec3 right{v.view.at(0, 0), v.view.at(0, 1), v.view.at(0, 2)};
    Vec3 up{v.view.at(1, 0), v.view.at(1, 1), v.view.at(1, 2)};
    std::vector<const ParticleQuad*> covering, glowing;
    for (const ParticleQuad& p : f.particles)
        (p.additive ? glowing : covering).push_back(&p);
    std::sort(covering.begin(), covering.end(), [&](const ParticleQuad* a, const ParticleQuad* b) {
        return distance(a->position, v.position) > distance(b->position, v.position);
    });
    flat_.use();
    flat_.set("uViewProj", v.projection * v.view);
    flat_.set("uMode", 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (int pass = 0; pass < 2; ++pass) {
        const auto& list = pass == 0 ? covering : glowing;
        if (list.empty()) continue;
        std::vector<FlatVertex> verts;
        std::vector<uint32_t> idx;
        for (const ParticleQuad* p : list) {
            float a = p->rotation * kDeg2Rad, c = std::cos(a) * p->size * 0.5f,
                  s = std::sin(a) * p->size * 0.5f;
            Vec3 ax = right * c + up * s, ay = up * c - right * s;
            uint32_t base = static_cast<uint32_t>(verts.size());
            const Vec3 pts[4] = {p->position - ax - ay, p->position + ax - ay,
                                 p->position + ax + ay, p->position - ax + ay};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                verts.push_back({pts[i].x, pts[i].y, pts[i].z, uv[i][0], uv[i][1], p->color.r,
                                 p->color.g, p->color.b, p->color.a});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                idx.push_back(base + i);
        }
        if (pass == 0)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        streamFlat(verts, &idx);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawLines(const RenderFrame& f, const ViewPass& v) {
    if (f.lines.empty()) return;
    std::vector<FlatVertex> verts;
    for (const DebugLine& l : f.lines) {
        verts.push_back({l.a.x, l.a.y, l.a.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
        verts.push_back({l.b.x, l.b.y, l.b.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    flat_.use();
    flat_.set("uViewProj", v.projection * v.view);
    flat_.set("uMode", 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    streamFlat(verts, nullptr);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------- overlay

void GlRenderer::drawList(const UiDrawList& ui, const Mat4& viewProj) {
    std::vector<FlatVertex> verts;
    verts.reserve(ui.vertices.size());
    for (const UiVertex& v : ui.vertices)
        verts.push_back({v.x, v.y, 0, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
    flat_.use();
    flat_.set("uViewProj", viewProj);
    flat_.set("uTex", 0);
    streamFlat(verts, &ui.indices);
    glActiveTexture(GL_TEXTURE0);
    for (const UiCommand& c : ui.commands) {
        if (c.indexCount == 0) continue;
        int mode = !c.texture ? 0 : c.texture->channels == 1 ? 2 : 1;
        flat_.set("uMode", mode);
        glBindTexture(GL_TEXTURE_2D, texture(c.texture));
        glBindVertexArray(flatVao_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * 4));
        ++stats_.drawCalls;
    }
}

namespace {
// World text and sprites: flat quads seen from both sides, blended, tested against the scene's
// depth but not writing it (they never hide each other's edges).
void beginSeeThroughQuads() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

void GlRenderer::drawWorldText(const RenderFrame& f, const ViewPass& v) {
    if (f.texts.empty()) return;
    beginSeeThroughQuads();
    Mat4 vp = v.projection * v.view;
    for (const WorldText& t : f.texts)
        drawList(t.glyphs, vp * t.model);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawSprites(const RenderFrame& f, const ViewPass& v) {
    if (f.sprites.empty()) return;
    beginSeeThroughQuads();
    Mat4 vp = v.projection * v.view;
    for (const WorldSprite& s : f.sprites) {
        UiDrawList quad;
        float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = s.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
        quad.image({-s.w * 0.5f, -s.h * 0.5f, s.w, s.h}, s.texture, s.color, u0, v0, u1, v1);
        drawList(quad, vp * s.model);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawOverlay(const RenderFrame& f) {
    if (f.ui.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawList(f.ui, Mat4::orthographic(0, static_cast<float>(f.width), 0,
                                      static_cast<float>(f.height), -1, 1));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------- frame

void GlRenderer::render(const RenderFrame& f) {
    stats_ = {};
    width_ = f.width;
    height_ = f.height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool shadowsDone = false;
    Mat4 lightVP;
    for (const ViewPass& v : f.views) {
        glDepthMask(GL_TRUE);
        if (v.clearDepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            glClearColor(v.background.r, v.background.g, v.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (f.sky.sky) drawSky(f, v);
        }
        // One shadow map per picture, fitted to the first full view (the main camera).
        bool shadowOn = f.light.present && f.light.shadows && shadowFbo_;
        if (shadowOn && !shadowsDone && !v.clearDepthOnly) {
            lightVP = shadowPass(f, v);
            shadowsDone = true;
        }
        drawMeshes(f, v, lightVP, shadowOn && shadowsDone);
        drawSprites(f, v);
        drawWorldText(f, v);
        drawParticles(f, v);
        drawLines(f, v);
    }
    drawOverlay(f);
    glBindVertexArray(0);
    // Meshes made at run time (debris) come and go: free the ones only this cache still holds.
    if (++frameCount_ % 120 == 0) {
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.keep.use_count() == 1) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool GlRenderer::readPixels(int& w, int& h, std::vector<uint8_t>& rgba) {
    if (width_ <= 0 || height_ <= 0) return false;
    w = width_;
    h = height_;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glFinish();
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(h - 1 - y) * stride], stride);
    // The picture is opaque whatever the overlay blended into the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

}  // namespace

std::unique_ptr<Renderer> createGlRenderer(std::string& error) {
    auto r = std::make_unique<GlRenderer>();
    if (!r->init(error)) return nullptr;
    return r;
}

}  // namespace dig
