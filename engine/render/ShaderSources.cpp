/*
 * Holds the GLSL text of the renderer's programs as plain string constants, ready to be compiled
 * and linked in pairs. Data passes from a vertex source to its fragment source through out and in
 * variables matched by name and type, so a change to one side needs the same change on the other.
 * Three vertex sources paste in the instance inputs macro, which is undefined again after the last
 * of them. The full mesh, cheap mesh and sky shaders repeat the same tone curve, c / (1 + 0.12 c),
 * and must keep it in step or meshes and sky stop matching.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

// Colours are authored in sRGB; lighting runs in linear light and the result is encoded back
// to sRGB once, at the end of each shader (the targets are plain RGBA8).

// The vertex inputs of the instanced meshes, shared by the lit, the cheap and the shadow
// programs: the mesh's position and normal, then per instance the model matrix by columns, the
// colour, and the glow (rgb) with the shine (w).
#define MESH_INSTANCE_INPUTS                                                                    \
    "layout(location = 0) in vec3 aPos;\n"                                                      \
    "layout(location = 1) in vec3 aNormal;\n"                                                   \
    "layout(location = 2) in vec4 iM0;\n"                                                       \
    "layout(location = 3) in vec4 iM1;\n"                                                       \
    "layout(location = 4) in vec4 iM2;\n"                                                       \
    "layout(location = 5) in vec4 iM3;\n"                                                       \
    "layout(location = 6) in vec4 iColor;\n"                                                    \
    "layout(location = 7) in vec4 iEmission;\n"                                                 \
    "mat4 instanceModel() { return mat4(iM0, iM1, iM2, iM3); }\n"                               \
    "// M = R*S, so R*S^-1*n (the inverse transpose) is M*(n/s^2).\n"                           \
    "vec3 instanceNormal(mat4 m) {\n"                                                           \
    "    vec3 s = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));\n" \
    "    return normalize(mat3(m) * (aNormal / max(s, vec3(1e-8))));\n"                         \
    "}\n"

// The version line is joined on in front because GLSL wants it before any declaration. Normals are
// divided by the squared scale so that stretching keeps them upright on their surface: with scale
// (2, 1, 1), the normal (0.707, 0.707, 0) becomes (0.177, 0.707, 0), then (0.354, 0.707, 0) after
// the matrix, and (0.447, 0.894, 0) normalised. The floor of 1e-8 stops a zero scale from dividing
// by zero. vLight is taken from a point pushed out along the normal, which keeps a surface from
// shadowing itself.
const char* const ShaderSources::kMeshVs = "#version 330 core\n" MESH_INSTANCE_INPUTS R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLight;
void main() {
    mat4 m = instanceModel();
    vec4 world = m * vec4(aPos, 1.0);
    vec3 n = instanceNormal(m);
    vWorld = world.xyz;
    vNormal = n;
    vColor = iColor;
    vEmission = iEmission;
    vLight = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Full per-fragment lighting. uLightDir must be unit length and point toward the light, since it
// goes into the dot products as it is. The wrapped diffuse is still 0.15 / 1.15 = 0.13 at a right
// angle to the light and reaches zero at a cosine of -0.15. The shadow bias grows from 0.0006 on
// facing surfaces to 0.0025 at grazing ones. A uShadowRadius of 1 averages 9 taps; it must not be
// negative, or no tap is taken and the average is 0 / 0. Fog stops at 85 percent, and uFogColor
// arrives in sRGB, unlike the cheap shader's uFogLinear.
const char* const ShaderSources::kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLight;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadowRadius;
uniform int uShadowsOn;
out vec4 fragColor;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
float shadowAt(float ndl) {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0006, ndl);
    float sum = 0.0;
    float taps = 0.0;
    for (int y = -uShadowRadius; y <= uShadowRadius; ++y)
        for (int x = -uShadowRadius; x <= uShadowRadius; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.25, p.z - bias));
            taps += 1.0;
        }
    // Fade out toward the edge of the shadow box instead of cutting off.
    vec2 edge = smoothstep(0.0, 0.06, p.xy) * smoothstep(1.0, 0.94, p.xy);
    return mix(1.0, sum / taps, edge.x * edge.y);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 base = toLinear(vColor.rgb);
    float ndl = dot(n, uLightDir);
    // Slightly wrapped diffuse keeps the shaded side of low-poly facets from going flat black.
    float diffuse = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
    float shadow = shadowAt(clamp(ndl, 0.0, 1.0));
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float shine = vEmission.w;
    vec3 h = normalize(uLightDir + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, shine)) * shine * 0.6;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.25;
    vec3 c = base * (ambient + uLightColor * diffuse * shadow) + uLightColor * specular * shadow +
             uAmbientSky * rim * base + toLinear(vEmission.rgb);
    if (uFog.z > 0.5) {
        float f = smoothstep(uFog.x, uFog.y, length(vWorld - uCameraPos));
        c = mix(c, toLinear(uFogColor), f * 0.85);
    }
    // A gentle shoulder so bright sunlit tops roll off instead of clipping.
    c = c / (1.0 + 0.12 * c);
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), vColor.a);
}
)";

// The cheap lighting of the low quality levels, for software GL, where fragment shading is
// most of a frame: diffuse, ambient, glow, fog, the tone curve and the sRGB encoding all worked
// out per vertex (the meshes are low-poly, so facets look nearly the same). Per fragment there
// is only the single-tap shadow choosing between the lit and the shaded colour, and without
// SHADOWS (defined before the source) nothing at all. No shine and no rim light.
const char* const ShaderSources::kMeshSimpleVs = MESH_INSTANCE_INPUTS R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogLinear;
uniform vec3 uFog;  // start, end, on
out vec4 vLit;  // the finished colour in sunlight, and the alpha
#ifdef SHADOWS
out vec3 vShaded;  // the finished colour in shadow
out vec3 vLight;   // shadow-map coordinates: the light's projection is orthographic
#endif
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
float fog;
vec3 finish(vec3 c) {
    c = mix(c, uFogLinear, fog);
    c = c / (1.0 + 0.12 * c);
    // Square root for the 1/2.2 power: a hair brighter in the darks, a fraction of the cost.
    return sqrt(c);
}
void main() {
    mat4 m = instanceModel();
    vec4 world = m * vec4(aPos, 1.0);
    vec3 n = instanceNormal(m);
    vec3 base = toLinear(iColor.rgb);
    float diffuse = clamp((dot(n, uLightDir) + 0.15) / 1.15, 0.0, 1.0);
    vec3 ambient = base * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + toLinear(iEmission.rgb);
    vec3 direct = base * uLightColor * diffuse;
    fog = uFog.z > 0.5 ? smoothstep(uFog.x, uFog.y, length(world.xyz - uCameraPos)) * 0.85 : 0.0;
    vLit = vec4(finish(ambient + direct), iColor.a);
#ifdef SHADOWS
    vShaded = finish(ambient);
    vLight = (uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

// SHADOWS has to be defined for both stages or for neither, because vShaded and vLight must exist
// on the two sides for the program to link. The lookup gives the lit share: 1 shows vLit, 0 shows
// vShaded, and a filtered value between them blends the two, which are already encoded for
// display. The bias is one constant, as no normal reaches this stage.
const char* const ShaderSources::kMeshSimpleFs = R"(
in vec4 vLit;
#ifdef SHADOWS
in vec3 vShaded;
in vec3 vLight;
// Outside the map's square the border reads as lit; past its far end nothing is shadowed.
uniform sampler2DShadow uShadowMap;
#endif
out vec4 fragColor;
void main() {
#ifdef SHADOWS
    float shadow = texture(uShadowMap, vec3(vLight.xy, min(vLight.z, 1.0) - 0.0015));
    fragColor = vec4(mix(vShaded, vLit.rgb, shadow), vLit.a);
#else
    fragColor = vLit;
#endif
}
)";

// Transforms the casters with the same model matrix as the lit programs, so shadows stay attached
// to their meshes. The normal offset is left out on purpose: it belongs to the point being shaded,
// and moving the casters along with it would cancel its effect.
const char* const ShaderSources::kShadowVs = "#version 330 core\n" MESH_INSTANCE_INPUTS R"(
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * instanceModel() * vec4(aPos, 1.0);
}
)";

#undef MESH_INSTANCE_INPUTS

// Depth comes from the rasteriser, so nothing needs to be computed or output here. The instance's
// alpha is not looked at, so a translucent mesh drawn in this pass casts a solid shadow.
const char* const ShaderSources::kShadowFs = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3),
// one triangle that covers the screen. With z equal to w the depth is 1.0, the far plane, so a
// depth test against a buffer cleared to 1.0 must let equal values pass. Subtracting the near
// point from the far one cancels the camera's position. vDir is left unnormalised because it
// interpolates correctly across the triangle that way.
const char* const ShaderSources::kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient is the horizon colour at d.y = 0. With a sharpness of 2.5, d.y = 0.1 gives t = 1 -
// 0.9^2.5 = 0.23, while d.y = -0.1 uses the exponent 10 and gives 0.65. The products build the
// cosine's 6th and 48th powers for a wide, faint halo and a tight one. Clamping the cosine at zero
// matters, because even powers would otherwise draw a second halo opposite the sun. uSunDir must
// be unit length, and uSunCos.x must be the smaller cosine.
const char* const ShaderSources::kSkyFs = R"(#version 330 core
in vec3 vDir;
// Colours come in linear, and the sun's disc as the cosines of its rim and of where it starts
// to fade: the sky covers much of the screen, so it spends no pow or acos it can avoid.
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uSharpness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSunCos;  // rim, inner edge
uniform float uSunGlow;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    // Above the horizon toward the zenith, below it (four times as sharp) toward the ground:
    // one pow with chosen operands, since a software rasteriser runs both sides of an if.
    bool up = d.y >= 0.0;
    float t = 1.0 - pow(1.0 - abs(d.y), up ? uSharpness : uSharpness * 4.0);
    vec3 c = mix(uHorizon, up ? uZenith : uGround, t);
    float cosA = max(dot(d, uSunDir), 0.0);
    float disc = smoothstep(uSunCos.x, uSunCos.y, cosA);
    float p2 = cosA * cosA;
    float p6 = p2 * p2 * p2;
    float p12 = p6 * p6;
    float p48 = p12 * p12;
    p48 *= p48;
    float glow = p48 * uSunGlow + p6 * uSunGlow * 0.25;
    c += uSunColor * (disc * 3.0 + glow);
    c = c / (1.0 + 0.12 * c);
    fragColor = vec4(sqrt(c), 1.0);
}
)";

// Expands one instance into a square facing the camera. Vertex ids 0 to 3 give the corners (-1,
// -1), (1, -1), (-1, 1) and (1, 1), which is triangle strip order. iPosSize.w is half the side, so
// 0.5 makes a square one unit wide when uCamRight and uCamUp are unit vectors.
const char* const ShaderSources::kParticleVs = R"(#version 330 core
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    vec3 world = iPosSize.xyz + (uCamRight * corner.x + uCamUp * corner.y) * iPosSize.w;
    vUv = corner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The blend state must agree with uAdditive. The additive branch has already multiplied the colour
// by its alpha and outputs 1, while the other leaves the colour unmultiplied for ordinary alpha
// blending. The discard drops fragments too faint to matter: 0.002 is about half of one 8-bit
// step, 1/255 = 0.0039.
const char* const ShaderSources::kParticleFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float a = smoothstep(1.0, 0.2, length(vUv)) * vColor.a;
    if (a <= 0.002) discard;
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

// Positions are already in world space, so there is no model matrix. Two ends of different colours
// give a gradient along the line.
const char* const ShaderSources::kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
uniform mat4 uViewProj;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The colour is written as given, without lighting, fog, tone curve or encoding, so it has to be
// supplied in sRGB.
const char* const ShaderSources::kLineFs = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// One triangle over the whole frame, sampling the scene drawn at the render scale: on software
// GL a plain textured draw costs a fraction of a scaling framebuffer blit. uCover is the part
// of the scene's picture the frame shows (all of it, unless it was rounded up to whole blocks).
const char* const ShaderSources::kCompositeVs = R"(#version 330 core
uniform vec2 uCover;
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p * uCover;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The scene was encoded by the shaders that drew it, so its colour is copied without encoding it
// again. Alpha is forced to 1 because the scene's own alpha may carry what translucent drawing
// left there. The triangle reaches past the frame, so vUv equals uCover at the frame's far edges,
// not at the triangle's corners.
const char* const ShaderSources::kCompositeFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace engine
