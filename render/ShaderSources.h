// GLSL ES 3.00 sources of every pass. Colours are authored in sRGB; light is
// added up on their squares (gamma 2, near enough to linear), squared on the
// CPU per copy and at upload rather than in a shader. The passes write display colours
// themselves, so the frame buffer stays a plain RGBA8 buffer that WebGL 2
// also has.
#pragma once

namespace render::shaders {

// The last step of every lit pixel (and the sky, so the fogged distance meets
// the horizon without a seam): a soft shoulder above 0.8 so bright sunlit
// colours stay saturated instead of clipping to white, the square root back
// to display colours, then the scene's saturation. Goes after the version
// line of the fragment shaders.
inline constexpr const char* kFinish = R"(
precision highp float;
uniform float uSaturation;
vec3 Finish(vec3 c) {
    vec3 k = vec3(0.8);
    vec3 over = max(c - k, 0.0);
    c = min(c, k) + over / (1.0 + over / (1.0 - k));
    c = sqrt(c);
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    return clamp(mix(vec3(grey), c, uSaturation), 0.0, 1.0);
}
)";

// ---- lit / unlit / water meshes, instanced -----------------------------------
// Defines: UNLIT, WATER, SOFT_SHADOWS, NO_SHADOWS (lit, but no shadow falls on it).
// A software renderer spends most of a frame on its pixels, few of its
// vertices, so what changes slowly over a face is worked out per vertex: the
// sunlight and ambient a face gets (constant over the flat faces of the
// town's low-poly shapes), and where it lands in the shadow map (exact when
// interpolated: the map is an orthographic view). A pixel is left with the
// shadow lookup, the rim (it follows the view), the fog and the finish.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;      // linear
layout(location = 4) in vec4 iRow0;      // model matrix rows
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;      // linear, alpha = opacity
layout(location = 8) in vec4 iEmission;   // linear

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;   // 1 / shadow map size; 0 = no shadows
uniform vec3 uSunDir;        // toward the sun
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uSkyAmbient;    // linear, times intensity
uniform vec3 uGroundAmbient;

out vec3 vWorld;
out vec4 vColor;
#if !defined(UNLIT)
out vec3 vShadowPos;         // shadow map coordinates, depth biased
#endif
#if !defined(UNLIT) && !defined(WATER)
out vec3 vNormal;
out vec3 vBase;              // ambient light and glow, on the albedo
out vec3 vSun;               // full sunlight on the albedo
out float vDiffuse;
#else
flat out vec3 vEmission;
#endif

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
    vWorld = world.xyz;
    vColor = aColor * iColor;
    gl_Position = uViewProj * world;
#if !defined(UNLIT)
    // The cofactor matrix (rows below) turns normals right for scaled and
    // squashed shapes without an inverse.
    vec3 r0 = iRow0.xyz, r1 = iRow1.xyz, r2 = iRow2.xyz;
    vec3 n = normalize(vec3(dot(cross(r1, r2), aNormal), dot(cross(r2, r0), aNormal), dot(cross(r0, r1), aNormal)));
    // Slope-scaled bias: surfaces grazing the sun need more.
    float ndl = dot(n, uSunDir);
    float cosine = clamp(ndl, 0.0, 1.0);
    vShadowPos = (uShadowMatrix * world).xyz;
    vShadowPos.z -= uShadowTexel.x * (1.0 + 2.5 * sqrt(1.0 - cosine * cosine) / max(cosine, 0.2));
#endif
#if !defined(UNLIT) && !defined(WATER)
    vNormal = n;
    // A slightly wrapped diffuse keeps the terminator soft, like painted light.
    vDiffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vBase = vColor.rgb * ambient + iEmission.rgb;
    vSun = vColor.rgb * uSunColor * vDiffuse;
#else
    vEmission = iEmission.rgb;
#endif
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;

in vec3 vWorld;
in vec4 vColor;
#if !defined(UNLIT)
in vec3 vShadowPos;
#endif
#if !defined(UNLIT) && !defined(WATER)
in vec3 vNormal;
in vec3 vBase;
in vec3 vSun;
in float vDiffuse;
#else
flat in vec3 vEmission;
#endif

uniform vec3 uCameraPos;
uniform vec3 uSunDir;        // toward the sun
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uSkyAmbient;    // linear, times intensity
uniform vec3 uRimColor;      // linear, times strength
uniform vec3 uFogColor;      // linear
uniform vec2 uFog;           // start, 1 / (end - start)
uniform float uShadowStrength;
uniform vec2 uShadowTexel;   // 1 / shadow map size; 0 = no shadows
uniform sampler2DShadow uShadowMap;
uniform vec3 uSkyTop;        // linear, for water reflections
uniform float uTime;

out vec4 fragColor;

#if !defined(UNLIT)
// An explicit level: the map has one, and the sampler then skips working
// out the pixel's footprint.
#define TAP(xy, z) textureLod(uShadowMap, vec3(xy, z), 0.0)
float SunShadow() {
#if defined(NO_SHADOWS)
    return 1.0;
#else
    if (uShadowTexel.x == 0.0) return 1.0;
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    // Each tap is a 2x2 filtered comparison; four taps on a rotated grid
    // make a soft edge about three texels wide.
    vec2 t = uShadowTexel;
    float s = TAP(p.xy + vec2(-0.5, -1.5) * t, p.z);
    s += TAP(p.xy + vec2( 1.5, -0.5) * t, p.z);
    s += TAP(p.xy + vec2( 0.5,  1.5) * t, p.z);
    s += TAP(p.xy + vec2(-1.5,  0.5) * t, p.z);
    s *= 0.25;
#else
    float s = TAP(p.xy, p.z);
#endif
    // Fade out toward the border of the shadowed area instead of a hard cut.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, s, fade);
#endif
}
#endif

void main() {
    vec3 toCamera = uCameraPos - vWorld;
    float dist = length(toCamera);
    vec3 v = toCamera / max(dist, 1e-4);
    float alpha = vColor.a;
    vec3 color;

#if defined(UNLIT)
    color = vColor.rgb + vEmission;
#elif defined(WATER)
    // Two sets of travelling ripples tilt the normal; the sky shows at
    // grazing angles and the sun leaves bright glints.
    vec2 q = vWorld.xz;
    float t = uTime;
    vec2 slope = vec2(cos(q.x * 1.3 + t * 1.1) + 0.6 * cos(q.x * 2.9 - q.y * 1.7 + t * 1.7),
                      cos(q.y * 1.1 - t * 0.9) + 0.6 * cos(q.y * 3.1 + q.x * 1.3 - t * 1.9));
    vec3 wn = normalize(vec3(slope.x * 0.07, 1.0, slope.y * 0.07));
    float edge = 1.0 - clamp(dot(wn, v), 0.0, 1.0);
    float fresnel = edge * edge * edge * edge;
    float light = mix(1.0, SunShadow(), uShadowStrength);
    vec3 deep = vColor.rgb * (uSkyAmbient * 1.1 + uSunColor * 0.55 * light);
    color = mix(deep, uSkyTop * 1.15, 0.25 + 0.6 * fresnel);
    vec3 h = normalize(uSunDir + v);
    float glint = pow(clamp(dot(wn, h), 0.0, 1.0), 220.0) * 2.5 * light;
    float sparkle = smoothstep(0.92, 1.0, sin(q.x * 4.0 + t * 2.0) * sin(q.y * 4.3 - t * 1.6)) * 0.3 * light;
    color += uSunColor * (glint + sparkle);
    alpha = clamp(alpha + fresnel * 0.3, 0.0, 1.0);
#else
    vec3 n = normalize(vNormal);
    float shade = mix(1.0, SunShadow(), uShadowStrength);
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge * (0.35 + 0.65 * clamp(n.y + 0.5, 0.0, 1.0));
    color = vBase + vSun * shade + uRimColor * rim * (0.4 + 0.6 * vDiffuse * shade);
#endif

    float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
    fragColor = vec4(Finish(color), alpha);
}
)";

// ---- shadow map: depth only ---------------------------------------------------
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uLightViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ---- sky: one triangle over the screen, behind everything --------------------
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uSkyTop;      // linear
uniform vec3 uSkyHorizon;  // linear
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, pow(up, 0.5));
    float sun = clamp(dot(d, uSunDir), 0.0, 1.0);
    c += vec3(1.0, 0.85, 0.6) * (pow(sun, 10.0) * 0.25 + pow(sun, 800.0) * 1.5);
    fragColor = vec4(Finish(c), 1.0);
}
)";

// ---- particles: camera-facing quads, soft round dots ----------------------------
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    float dist = length(uCameraPos - aPosition);
    float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
    vColor = vec4(mix(aColor.rgb, uFogColor, fog * 0.8), aColor.a);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = 1.0 - smoothstep(0.55, 1.0, r);
    if (a <= 0.0) discard;
    // A lighter core gives the dot some volume.
    vec3 c = mix(vColor.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.5, r)) * 0.25);
    fragColor = vec4(c, vColor.a * a);
}
)";

// ---- UI: shapes, icon sprites and letters ------------------------------------
// One program per kind of quad (defines: ICONS, the icon atlas, premultiplied
// RGBA; LETTERS, the letter atlas, a distance field in red: kSdfOnEdge/255 on
// the outline; neither, a plain colour), so a pixel pays for one lookup at
// most: a software renderer runs every branch of a shader. Output is
// premultiplied (blend ONE, ONE_MINUS_SRC_ALPHA).
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // screen pixels, bottom-left origin
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;     // straight alpha
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uOnEdge;
out vec4 fragColor;
void main() {
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
#if defined(ICONS)
    c *= texture(uAtlas, vUv);
#elif defined(LETTERS)
    // Smoothed over about one screen pixel, whatever the letter size.
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    c *= smoothstep(uOnEdge - w, uOnEdge + w, d);
#endif
    if (c.a <= 0.002) discard;
#if !defined(ICONS) && !defined(LETTERS)
    // Plain shapes (gradients among them) get half a step of noise, so a
    // slow blend over a tall screen shows no 8-bit bands.
    highp vec2 p = gl_FragCoord.xy;
    highp float n = fract(52.9829189 * fract(dot(p, vec2(0.06711056, 0.00583715))));
    c.rgb = max(c.rgb + (n - 0.5) / 255.0 * c.a, 0.0);
#endif
    fragColor = c;
}
)";

}  // namespace render::shaders
