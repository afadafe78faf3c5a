#include "platform/render/internal/gl_shaders.h"

namespace dig::glsl {

const char* versionLine(bool es) {
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

// Lit meshes: vertex colour x object colour, sun with a shadow map, sky/ground ambient, a
// little specular, linear distance fog. The faces are flat (one normal per face), so the
// ambient and the sun's diffuse light are worked out per vertex, and so is the highlight on
// faces of up to a few metres; the fog and the shadow lookup stay per pixel (a floor's two
// triangles reach far beyond the fog). Defines pick the variants, each built once:
//   SUN_SHADOW       the shadow lookup (a software rasteriser runs both sides of a branch,
//                    so a picture without shadows must not carry it);
//   PIXEL_HIGHLIGHT  the highlight per pixel, for meshes with faces too large to carry it on
//                    their corners (floors, backdrops).
// The shadow bias, which grows as the sun grazes a face, is taken off the depth per vertex.
const char* const kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;  // per instance, to location 11
layout(location = 7) in mat3 aNormalMat;
layout(location = 10) in vec4 aTint;
layout(location = 11) in float aUnlit;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
out vec3 vAmbient;     // the colour without the sun
out vec3 vSun;         // what the sun adds where it is not in shadow
out vec3 vNormal;      // PIXEL_HIGHLIGHT: for the highlight; zero when unlit
out vec3 vFromCamera;  // for the fog (and the highlight per pixel)
out vec3 vShadow;      // shadow map coordinates and the biased depth
out float vAlpha;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vec4 base = aColor * aTint;
    vAlpha = base.a;
    vFromCamera = w.xyz - uCameraPos;
    float ndl = 0.0;
    vNormal = vec3(0.0);
    if (aUnlit > 0.5) {
        vAmbient = base.rgb;
        vSun = vec3(0.0);
    } else {
        vec3 n = normalize(aNormalMat * aNormal);
        vec3 l = -uLightDir;
        ndl = max(dot(n, l), 0.0);
        vAmbient = base.rgb * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vSun = base.rgb * uLightColor * ndl;
#ifdef PIXEL_HIGHLIGHT
        vNormal = n;
#else
        vec3 h = normalize(l - normalize(vFromCamera));
        float shine = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 24.0) * 0.12 : 0.0;
        vSun += uLightColor * shine;
#endif
    }
#ifdef SUN_SHADOW
    vec4 s = uLightViewProj * w;
    vShadow = s.xyz / s.w * 0.5 + 0.5;
    vShadow.z -= 0.0008 + 0.0025 * (1.0 - ndl);
#else
    vShadow = vec3(0.0);
#endif
    gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vNormal;
in vec3 vFromCamera;
in vec3 vShadow;
in float vAlpha;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

#ifdef SUN_SHADOW
float sunShadow() {
    vec3 p = vShadow;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
    return s * 0.25;
}
#endif

void main() {
    vec3 sun = vSun;
#ifdef PIXEL_HIGHLIGHT
    // Zero stays zero (unlit): no highlight.
    vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
    vec3 l = -uLightDir;
    vec3 h = normalize(l - normalize(vFromCamera));
    float shine = dot(n, l) > 0.0 ? pow(max(dot(n, h), 0.0), 24.0) * 0.12 : 0.0;
    sun += uLightColor * shine;
#endif
#ifdef SUN_SHADOW
    vec3 lit = vAmbient + sun * sunShadow();
#else
    vec3 lit = vAmbient + sun;
#endif
    if (uFogOn == 1) {
        float d = length(vFromCamera);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        lit = mix(lit, uFogColor, f);
    }
    fragColor = vec4(lit, vAlpha);
}
)";

const char* const kDepthVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;  // per instance
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPos, 1.0)); }
)";

const char* const kDepthFragment = R"(
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: one triangle over the screen, coloured by the height of the view ray.
const char* const kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCameraPos);
    float t = dir.y;
    vec3 col = t >= 0.0 ? mix(uHorizon, uTop, pow(min(t * 1.6, 1.0), 0.6))
                        : mix(uHorizon, uGround, min(-t * 6.0, 1.0));
    fragColor = vec4(col, 1.0);
}
)";

// Overlay, particles and debug lines: position, texture coordinate, colour. The fragment
// shader is built once per mode (FLAT_MODE 0: colour; 1: RGBA texture; 2: coverage texture,
// for text; 3: soft round particle), so that no mode pays for another's texture lookup.
const char* const kFlatVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kFlatFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#if FLAT_MODE == 1
    c *= texture(uTex, vUv);
#elif FLAT_MODE == 2
    c.a *= texture(uTex, vUv).r;
#elif FLAT_MODE == 3
    float r = length(vUv * 2.0 - 1.0);
    c.a *= clamp(1.0 - r, 0.0, 1.0) * 1.6;
#endif
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

}  // namespace dig::glsl
