/*
 * Holds three vertex and fragment shader pairs as raw string bodies: lit and fogged meshes, a sky
 * gradient, and the flat interface. Within a pair, each fragment input is matched by name and type
 * to a vertex output, so both sides must change together. Attribute locations are fixed in the
 * text, and vertex buffers have to be laid out to agree with them. The sky pair reads no
 * attributes, since its corners come from gl_VertexID alone.
 */
#pragma once
// Shader bodies shared by GL ES 3.0, GL 3.3 core and WebGL2; GlProgram adds the #version line.

namespace engine::glsl {

// Per-vertex (Gouraud) lighting: one sun plus ambient, linear distance fog. Cheap on software
// rasterisers and phones alike; the fragment stage only samples and blends.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aBone;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uBones[16];
uniform int uSkinned;
uniform vec4 uColor;
uniform vec4 uUvTransform;   // xy scale, zw offset
uniform vec3 uSunDirection;  // the way light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform int uDoubleSided;
uniform vec3 uCameraPosition;
uniform vec3 uFog;           // start, end, enabled

out vec4 vColor;
out vec2 vUv;
out float vFog;

void main() {
    vec4 world;
    vec3 normal;
    if (uSkinned != 0) {
        mat4 bone = uBones[int(aBone + 0.5)];
        world = bone * vec4(aPosition, 1.0);
        normal = mat3(bone) * aNormal;
    } else {
        world = uModel * vec4(aPosition, 1.0);
        normal = uNormalMatrix * aNormal;
    }
    normal = normalize(normal);
    vec4 color = uColor * aColor;
    if (uLit != 0) {
        float ndl = dot(normal, -uSunDirection);
        if (uDoubleSided != 0) ndl = abs(ndl);
        color.rgb *= uAmbient + uSunColor * max(ndl, 0.0);
    }
    vColor = color;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    float dist = length(world.xyz - uCameraPosition);
    vFog = uFog.z * clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Fog is mixed in after texture and lighting, so distant surfaces reach uFogColor whatever their
// shade, while alpha is left alone. With fog from 10 to 50, a vertex at distance 30 gives vFog
// 0.5.
inline constexpr const char* kMeshFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    c.rgb = mix(c.rgb, uFogColor, vFog);
    fragColor = c;
}
)";

// A full-screen triangle behind the scene; the gradient follows the elevation of each pixel's
// view ray, so it stays put as the camera turns.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the far plane; the divide by w must come before the camera position is
// subtracted. Below the horizon the blend is four times as steep, so uBottom is reached at e =
// -0.25, while uTop needs a ray straight up.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float e = dir.y;
    vec3 c = e >= 0.0 ? mix(uHorizon, uTop, pow(clamp(e, 0.0, 1.0), 0.6))
                      : mix(uHorizon, uBottom, clamp(-e * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Maps pixels with y pointing down to clip space. On an 800 by 600 screen, (400, 150) becomes (0,
// 0.5), or (0, -0.5) when uFlipY is -1. That flip also reverses triangle winding, which matters if
// face culling is on.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uFlipY;  // -1 into a render texture, whose first row is the picture's top
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, (1.0 - aPosition.y / uScreen.y * 2.0) * uFlipY, 0.0, 1.0);
}
)";

// Texel and vertex colour multiply, alpha included, so a plain coloured shape needs a white texel.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace engine::glsl
