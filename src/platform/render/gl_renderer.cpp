// The GL renderer: shadow pass, opaque meshes, the sky where they left the picture open,
// see-through meshes far to near without depth writes, particles, debug lines, then the 2D
// overlay. The meshes themselves (upload, instancing, tiles) are in gl_meshes.cpp.
//
// Sections: programs | textures | shadow map | views | particles and lines | overlay | frame
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/render/internal/frustum.h"
#include "platform/render/internal/gl_meshes.h"
#include "platform/render/internal/gl_program.h"
#include "platform/render/internal/gl_shaders.h"
#include "platform/render/renderer.h"

namespace dig {
namespace {

// Nine packed floats, 36 bytes: position at byte 0, texture coordinate at 12, colour at 20. init()
// writes these offsets out as plain numbers, so a change in the field order or types must be made
// there too.
struct FlatVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

// An id of 0 means that no GL texture has been made yet. The version is the one the source had at
// the last upload, and texture() compares it to decide whether to upload again.
struct GpuTexture {
    GLuint id = 0;
    unsigned version = 0;
};

// Owns the GL objects behind a frame. init() must succeed before render() is called, and the same
// GL context must be current for init(), for render() and for the destructor. The passes share GL
// state as well as fields: several rely on what an earlier pass set or restored, so moving one
// means checking its depth, blend and culling state.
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
    GLuint texture(const TextureSource* t);
    void shadowPass(const RenderFrame& f);
    void drawSky(const RenderFrame& f, const ViewPass& v);
    void drawMeshes(const RenderFrame& f, const ViewPass& v, bool shadowOn, bool transparent);
    GlProgram& flat(int mode, const Mat4& viewProj);
    void drawParticles(const RenderFrame& f, const ViewPass& v);
    void drawLines(const RenderFrame& f, const ViewPass& v);
    void drawWorldText(const RenderFrame& f, const ViewPass& v);
    void drawSprites(const RenderFrame& f, const ViewPass& v);
    void drawList(const UiDrawList& ui, const Mat4& viewProj);
    void drawOverlay(const RenderFrame& f);
    void streamFlat(const std::vector<FlatVertex>& verts, const std::vector<uint32_t>* idx);

    bool es_ = false;
    // Without and with the sun's shadow; the highlight per vertex and per pixel.
    GlProgram mesh_[2][2];
    GlProgram depth_, sky_;
    GlProgram flat_[4];  // colour, RGBA texture, coverage texture, soft particle (FLAT_MODE)
    std::unique_ptr<GlMeshes> meshes_;
    std::unordered_map<const TextureSource*, GpuTexture> textures_;
    GLuint emptyVao_ = 0, flatVao_ = 0, flatVbo_ = 0, flatIbo_ = 0, whiteTex_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = SunShadow::kMapSize;  // follows the graphics preset (SunShadow::mapSize)
    // The world's picture at the render scale, stretched over the window.
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    // The size the scene target was last allocated at, 0 by 0 while there is none.
    int sceneW_ = 0, sceneH_ = 0;
    bool sceneTarget(int w, int h);
    void resizeShadowMap(int size);
    int width_ = 0, height_ = 0;
    RenderStats stats_;
};

// ---------------------------------------------------------------- programs

bool GlRenderer::init(std::string& error) {
    // epoxy packs the version as major times ten plus minor, so 3.3 reads as 33 and ES 3.0 as 30.
    es_ = !epoxy_is_desktop_gl();
    int ver = epoxy_gl_version();
    if ((!es_ && ver < 33) || (es_ && ver < 30)) {
        error = "GL " + std::to_string(ver / 10) + "." + std::to_string(ver % 10) +
                " is too old (3.3 core or ES 3.0 needed)";
        return false;
    }
    // Every variant is built here, before the first picture, so that none is compiled while
    // the game runs.
    for (int shadow = 0; shadow < 2; ++shadow)
        for (int pixel = 0; pixel < 2; ++pixel)
            if (!mesh_[shadow][pixel].build(es_, glsl::kMeshVertex, glsl::kMeshFragment, error,
                                            std::string(shadow ? "#define SUN_SHADOW\n" : "") +
                                                (pixel ? "#define PIXEL_HIGHLIGHT\n" : "")))
                return false;
    if (!depth_.build(es_, glsl::kDepthVertex, glsl::kDepthFragment, error) ||
        !sky_.build(es_, glsl::kSkyVertex, glsl::kSkyFragment, error))
        return false;
    for (int mode = 0; mode < 4; ++mode)
        if (!flat_[mode].build(es_, glsl::kFlatVertex, glsl::kFlatFragment, error,
                               "#define FLAT_MODE " + std::to_string(mode) + "\n"))
            return false;
    meshes_ = std::make_unique<GlMeshes>();
    // A core profile refuses to draw without a vertex array bound. The sky makes its corners from
    // gl_VertexID and has no attributes, so it gets this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glGenBuffers(1, &flatIbo_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    // The index buffer binding is stored in the vertex array, unlike the GL_ARRAY_BUFFER binding.
    // Binding flatVao_ later therefore brings flatIbo_ along.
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

    // One white texel, which texture() returns for a source without pixels: multiplied by white,
    // the vertex colour comes out unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter reads mipmaps. With none uploaded the texture would count as
    // incomplete, so the filter has to be set.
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
    // Makes a sampler2DShadow lookup return the result of a comparison instead of a depth: 1 where
    // the given depth is at most the stored one (lit), 0 where something nearer to the sun was
    // drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing and reading colour are switched off. Desktop GL
    // may otherwise report the framebuffer as incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("renderer: the shadow map framebuffer is incomplete; drawing without shadows");
        // A zero shadowFbo_ is what render() checks to leave shadows out. The texture is kept,
        // since drawMeshes() binds it in either case.
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    // Rows are packed without padding. A one-channel texture 5 pixels wide has rows of 5 bytes,
    // which the default alignment of 4 would read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    auto str = [](GLenum e) {
        // glGetString can return null on an error, and a std::string must not be built from null.
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    Log::debug("renderer: " + str(GL_VERSION) + " on " + str(GL_RENDERER));
    return true;
}

// GL ignores the name 0 in these delete calls, so a renderer whose init() stopped halfway can be
// destroyed too. The programs and meshes_ are members and go after this body has run, so the
// context must outlive the whole object.
GlRenderer::~GlRenderer() {
    for (auto& [k, t] : textures_)
        glDeleteTextures(1, &t.id);
    GLuint vaos[2] = {emptyVao_, flatVao_}, buffers[2] = {flatVbo_, flatIbo_};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &whiteTex_);
    glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    GLuint rbs[2] = {sceneColor_, sceneDepth_};
    glDeleteRenderbuffers(2, rbs);
}

// The shadow map at another size (the player chose another graphics preset).
void GlRenderer::resizeShadowMap(int size) {
    // A size outside 64 to 8192 is ignored and the current map stays in use.
    if (size == shadowSize_ || size < 64 || size > 8192) return;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // The storage is replaced under the same texture name, so the framebuffer attachment, the
    // filters and the compare mode set in init() still hold.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    shadowSize_ = size;
}

// A colour and depth target of the given size for the world at a render scale below 1; false
// (and the world drawn at full size) when the driver refuses it.
bool GlRenderer::sceneTarget(int w, int h) {
    // With an unchanged size this costs nothing per frame. Otherwise the same names get new
    // storage below.
    if (sceneFbo_ && w == sceneW_ && h == sceneH_) return true;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenRenderbuffers(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The window's framebuffer is bound again here, so the caller has to bind sceneFbo_ itself
    // before drawing into it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("renderer: the render-scale target is incomplete; drawing at full size");
        glDeleteFramebuffers(1, &sceneFbo_);
        GLuint rbs[2] = {sceneColor_, sceneDepth_};
        glDeleteRenderbuffers(2, rbs);
        // Zeroed names keep the destructor from deleting the same objects again, and make the next
        // call generate new ones.
        sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
        sceneW_ = sceneH_ = 0;
        return false;
    }
    sceneW_ = w;
    sceneH_ = h;
    return true;
}

// ---------------------------------------------------------------- textures

GLuint GlRenderer::texture(const TextureSource* t) {
    if (!t || t->pixels.empty()) return whiteTex_;
    // A source seen for the first time gets an entry with id 0 here, which fails the test below
    // and leads to an upload. Whoever changes the pixels must also change the version, or the old
    // picture stays on the GPU.
    GpuTexture& g = textures_[t];
    if (g.id && g.version == t->version) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // One channel lands in red, where FLAT_MODE 2 reads it as coverage. Any other channel count is
    // uploaded as four bytes per pixel, so the pixels must hold width x height x 4 bytes.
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

// The casters' depth seen from the sun, into the shadow map (fitted when the frame was
// gathered).
void GlRenderer::shadowPass(const RenderFrame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);  // a clear honours the depth mask
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face write depth, so an open or one-sided mesh casts a shadow whichever way
    // it faces the sun.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, more so on steep faces. Together with the bias in
    // the mesh shader this keeps a lit face from shadowing itself.
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uLightViewProj", f.shadow.lightViewProj);
    // The frustum is the sun's and not the camera's: a caster outside the picture can still throw
    // its shadow into it.
    meshes_->draw(f.casters, Frustum(f.shadow.lightViewProj), GlMeshes::Pass::ShadowDepth, stats_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
}

// ---------------------------------------------------------------- views

void GlRenderer::drawSky(const RenderFrame& f, const ViewPass& v) {
    sky_.use();
    // The fragment shader uses the inverse to turn a point on the far plane back into a world
    // position, then subtracts the camera position to get the view ray.
    sky_.set("uInvViewProj", (v.projection * v.view).inverse());
    sky_.set("uCameraPos", v.position);
    sky_.setRgb("uTop", f.sky.top);
    sky_.setRgb("uHorizon", f.sky.horizon);
    sky_.setRgb("uGround", f.sky.ground);
    // Drawn after the opaque meshes on the far plane: only what they left uncovered is shaded.
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the very value a cleared depth buffer holds, so GL_LESS would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    // Depth writes are still off on return. The passes that need them turn them on, and render()
    // does so before the next view's clear.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // The three corners are (-1,-1), (3,-1) and (-1,3), a triangle that covers the whole clip
    // square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderer::drawMeshes(const RenderFrame& f, const ViewPass& v, bool shadowOn,
                            bool transparent) {
    const std::vector<DrawItem>& items = transparent ? v.transparent : v.opaque;
    if (items.empty()) return;
    // A copy, so that the default direction and intensity can be filled in without touching the
    // frame. The colour and the ambient light are taken from the frame in both cases.
    SunLight sun = f.light;
    if (!sun.present) {
        // No light in the scene: a soft default so that models still read.
        sun.direction = normalize(Vec3{0.4f, -0.8f, 0.45f});
        sun.intensity = 0.8f;
    }
    const bool fog = f.sky.sky && f.sky.fog;
    const Color amb = sun.ambient;
    // shadowOn serves as the index: false picks the variants without the shadow lookup, true those
    // with it. The second index is the highlight, per vertex or per pixel.
    GlProgram* programs[2] = {&mesh_[shadowOn][0], &mesh_[shadowOn][1]};
    for (GlProgram* prog : programs) {
        // Uniforms belong to a program, so both variants get the full set before the draw, which
        // is handed the pair.
        prog->use();
        prog->set("uViewProj", v.projection * v.view);
        prog->set("uLightViewProj", f.shadow.lightViewProj);
        prog->set("uCameraPos", v.position);
        prog->set("uLightDir", normalize(sun.direction));
        prog->set("uLightColor", Vec3{sun.color.r, sun.color.g, sun.color.b} * sun.intensity);
        prog->setRgb("uAmbientSky", amb);
        // The light from below is derived from the ambient colour, dimmer and warmer: a grey of
        // 0.4 gives 0.30, 0.26 and 0.22. Even a black ambient leaves 0.08, 0.06 and 0.04.
        prog->setRgb("uAmbientGround",
                     Color{amb.r * 0.55f + 0.08f, amb.g * 0.5f + 0.06f, amb.b * 0.45f + 0.04f});
        // The width of one texel in shadow map coordinates, 1/2048 for a map of 2048. The shader
        // steps half of it each way for its four lookups, so this must follow shadowSize_ after a
        // resize.
        prog->set("uShadowTexel", 1.0f / static_cast<float>(shadowSize_),
                  1.0f / static_cast<float>(shadowSize_));
        prog->set("uShadowMap", 1);
        prog->set("uFogOn", fog ? 1 : 0);
        prog->setRgb("uFogColor", f.sky.fogColor);
        prog->set("uFogRange", f.sky.fogStart, f.sky.fogEnd);
    }
    // The shadow map sits on unit 1, as uShadowMap says. Unit 0 is made active again because
    // texture() binds to whichever unit is active and would replace the shadow map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    meshes_->draw(items, Frustum(v.projection * v.view),
                  transparent ? GlMeshes::Pass::SeeThrough : GlMeshes::Pass::Opaque, stats_,
                  programs);
    // Back to depth writes on, blending off and culling off. The particles do not set culling
    // themselves and rely on this, as their quads may be wound either way on screen.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// ---------------------------------------------------------------- particles and lines

void GlRenderer::streamFlat(const std::vector<FlatVertex>& verts,
                            const std::vector<uint32_t>* idx) {
    // The vertex array goes first, because the index upload below writes to the index buffer of
    // whichever array is bound.
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    // The whole store is replaced on each call, so a draw issued earlier keeps the data it was
    // given, even though the buffer name is the same.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FlatVertex)),
                 verts.data(), GL_STREAM_DRAW);
    if (idx)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx->size() * 4), idx->data(),
                     GL_STREAM_DRAW);
}

void GlRenderer::drawParticles(const RenderFrame& f, const ViewPass& v) {
    if (f.particles.empty()) return;
    // The first two rows of the view matrix are the camera's right and up axes in world space.
    // Quads spanned by them face the camera.
    Vec3 right{v.view.at(0, 0), v.view.at(0, 1), v.view.at(0, 2)};
    Vec3 up{v.view.at(1, 0), v.view.at(1, 1), v.view.at(1, 2)};
    std::vector<const ParticleQuad*> covering, glowing;
    for (const ParticleQuad& p : f.particles)
        (p.additive ? glowing : covering).push_back(&p);
    // Covering particles blend over what is behind them and so must go far to near: distances 2, 9
    // and 5 are drawn as 9, 5, 2. Glowing ones just add up, which gives the same sum in any order,
    // so they stay unsorted.
    std::sort(covering.begin(), covering.end(), [&](const ParticleQuad* a, const ParticleQuad* b) {
        return distance(a->position, v.position) > distance(b->position, v.position);
    });
    flat(3, v.projection * v.view);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (int pass = 0; pass < 2; ++pass) {
        const auto& list = pass == 0 ? covering : glowing;
        if (list.empty()) continue;
        std::vector<FlatVertex> verts;
        std::vector<uint32_t> idx;
        for (const ParticleQuad* p : list) {
            // c and s already hold half the size, so ax and ay reach from the centre to the middle
            // of an edge. With size 2 and a rotation of 90 degrees, c is 0 and s is 1: ax becomes
            // up and ay becomes minus right, a quarter turn.
            float a = p->rotation * kDeg2Rad, c = std::cos(a) * p->size * 0.5f,
                  s = std::sin(a) * p->size * 0.5f;
            Vec3 ax = right * c + up * s, ay = up * c - right * s;
            // The index of this quad's first corner. For the second quad it is 4, and its two
            // triangles become 4, 5, 6 and 4, 6, 7.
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
        // The covering particles hide part of the picture behind them, while the glowing ones keep
        // all of it and add their light. Going second, the glow is not dimmed by the smoke.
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
        // Two vertices per line, as GL_LINES pairs them in order. The texture coordinates stay 0
        // because FLAT_MODE 0 does not read them.
        verts.push_back({l.a.x, l.a.y, l.a.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
        verts.push_back({l.b.x, l.b.y, l.b.z, 0, 0, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    flat(0, v.projection * v.view);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    streamFlat(verts, nullptr);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------- overlay

GlProgram& GlRenderer::flat(int mode, const Mat4& viewProj) {
    // The mode is both the index here and the FLAT_MODE the program was built with. It must be in
    // use before the matrix is set, since plain uniform calls go to the current program.
    GlProgram& p = flat_[mode];
    p.use();
    p.set("uViewProj", viewProj);
    if (mode == 1 || mode == 2) p.set("uTex", 0);
    return p;
}

void GlRenderer::drawList(const UiDrawList& ui, const Mat4& viewProj) {
    // The whole list is uploaded once and each command then draws its own range of the indices.
    // Commands run in list order, so later ones lie on top where the depth test is off or depth is
    // not written.
    std::vector<FlatVertex> verts;
    verts.reserve(ui.vertices.size());
    for (const UiVertex& v : ui.vertices)
        verts.push_back({v.x, v.y, 0, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
    streamFlat(verts, &ui.indices);
    glActiveTexture(GL_TEXTURE0);
    // Matches no mode, so the first command that draws something selects a program and sets the
    // matrix. Later ones do so again when the mode changes.
    int current = -1;
    for (const UiCommand& c : ui.commands) {
        if (c.indexCount == 0) continue;
        // No texture gives mode 0, a one-channel texture mode 2 (text coverage), any other mode 1.
        int mode = !c.texture ? 0 : c.texture->channels == 1 ? 2 : 1;
        if (mode != current) flat(mode, viewProj);
        current = mode;
        if (mode != 0) glBindTexture(GL_TEXTURE_2D, texture(c.texture));
        glBindVertexArray(flatVao_);
        // With an index buffer bound the last argument is a byte offset: a firstIndex of 6 starts
        // at byte 24, at 4 bytes per index.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * 4));
        ++stats_.drawCalls;
    }
}

namespace {
// World text and sprites: flat quads seen from both sides, blended, tested against the scene's
// depth but not writing it (they never hide each other's edges).
void beginSeeThroughQuads() {
    // Both callers switch depth writes on and blending off again after their quads; culling is
    // left off.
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
    // Each text lies in its own flat plane and is placed by its model matrix, so every one needs a
    // matrix, an upload and draws of its own.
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
        // A flip swaps the two ends of the texture range and leaves the corners alone: with flipX,
        // u runs from 1 to 0 instead of 0 to 1.
        float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = s.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
        // The quad is centred on the model's origin: a width of 2 spans -1 to 1.
        quad.image({-s.w * 0.5f, -s.h * 0.5f, s.w, s.h}, s.texture, s.color, u0, v0, u1, v1);
        drawList(quad, vp * s.model);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawOverlay(const RenderFrame& f) {
    if (f.ui.empty()) return;
    // The overlay covers the world whatever depth was left behind, and its own pieces stack in
    // list order.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it builds up as coverage. A source alpha of 0.5 over an
    // opaque 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75 and make
    // the window's alpha drop.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel of the window, also when the world was drawn at a smaller scale.
    drawList(f.ui, Mat4::orthographic(0, static_cast<float>(f.width), 0,
                                      static_cast<float>(f.height), -1, 1));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------- frame

void GlRenderer::render(const RenderFrame& f) {
    stats_ = {};
    // Kept in the object because shadowPass() restores the viewport from them and readPixels()
    // sizes its result by them.
    width_ = f.width;
    height_ = f.height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool shadowOn = f.shadow.on && shadowFbo_;
    if (shadowOn) {
        // Before the pass, so that its viewport fits the map, and before drawMeshes(), which
        // derives the texel width from the new size.
        resizeShadowMap(f.shadow.mapSize);
        shadowPass(f);
    }
    // Below a render scale of 1 the world goes to a smaller target, stretched over the window
    // before the buttons and texts are drawn at the window's own size.
    const float scale = std::clamp(f.renderScale, 0.5f, 1.0f);
    // Rounded to the nearest pixel and at least 1: a width of 1281 at a scale of 0.5 gives 641.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    // sceneTarget() is tested last, so the target is made just when a smaller scale asks for it.
    // If it returns false, the views go straight to the window.
    const bool scaled = scale < 0.999f && width_ > 0 && height_ > 0 && sceneTarget(sw, sh);
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glViewport(0, 0, sw, sh);
    }
    for (const ViewPass& v : f.views) {
        // The sky of the view before may have left depth writes off, and the clear below would
        // then skip the depth buffer.
        glDepthMask(GL_TRUE);
        const int tw = scaled ? sw : width_, th = scaled ? sh : height_;
        if (!v.fullScreen) {
            // A corner view clears and draws only its own rectangle (of the smaller target
            // below a render scale of 1).
            const float kx = width_ > 0 ? static_cast<float>(tw) / static_cast<float>(width_) : 1;
            const float ky = height_ > 0 ? static_cast<float>(th) / static_cast<float>(height_) : 1;
            // In a window 1920 wide at a scale of 0.5, kx is 0.5: a view at x 1440 with a width of
            // 480 lands at 720 with a width of 240.
            const int x = static_cast<int>(std::lround(static_cast<float>(v.vx) * kx));
            const int y = static_cast<int>(std::lround(static_cast<float>(v.vy) * ky));
            const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.vw) * kx)));
            const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.vh) * ky)));
            glViewport(x, y, w, h);
            // glClear ignores the viewport but honours the scissor, without which a corner view
            // would wipe the whole target.
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
        }
        // Such a view keeps the colours already there and draws on top of them with fresh depth.
        // It gets no sky below for the same reason: the sky would paint over the earlier picture
        // wherever this view has no mesh.
        if (v.clearDepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            glClearColor(v.background.r, v.background.g, v.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        drawMeshes(f, v, shadowOn, false);
        if (f.sky.sky && !v.clearDepthOnly) drawSky(f, v);
        // See-through meshes write no depth, so a sky drawn after them would cover them. They have
        // to follow it to blend over it.
        drawMeshes(f, v, shadowOn, true);
        drawSprites(f, v);
        drawWorldText(f, v);
        drawParticles(f, v);
        drawLines(f, v);
        if (!v.fullScreen) {
            // Left on, the scissor would also clip the next view and the blit to the window.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, tw, th);
        }
    }
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Depth is not copied, and GL_LINEAR is allowed for colour alone. The overlay needs no
        // depth.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    }
    drawOverlay(f);
    glBindVertexArray(0);
    // Meshes come and go (debris, the meshes of a level left behind): free the buffers of
    // those that are gone.
    meshes_->releaseUnused();
    // Counted after the release, so meshes freed just now are not included.
    stats_.meshesOnGpu = static_cast<int>(meshes_->size());
}

bool GlRenderer::readPixels(int& w, int& h, std::vector<uint8_t>& rgba) {
    // No frame with a real size has been drawn yet; w, h and rgba are left as they were.
    if (width_ <= 0 || height_ <= 0) return false;
    w = width_;
    h = height_;
    // GL hands out the bottom row first, so the pixels land here and are copied in reverse row
    // order: with 3 rows, row 0 of the result is row 2 of this buffer.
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

// Needs a current GL context. When init() fails the half-built renderer is destroyed on return,
// and the caller gets null with the reason in error.
std::unique_ptr<Renderer> createGlRenderer(std::string& error) {
    auto r = std::make_unique<GlRenderer>();
    if (!r->init(error)) return nullptr;
    return r;
}

}  // namespace dig
