#include "GlSceneShaders.h"

namespace lantern {

// The copy's placement, normal matrix, colour and lighting come per instance (GlInstance).
const char* const MESH_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in float aLit;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out float vLit;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vLit = aLit;
    gl_Position = uViewProjection * world;
}
)";

// Light = hemispheric ambient (sky above, ground below) + one sun + SPOT_COUNT spots (defined
// before this text, 0 to MAX_SPOT_LIGHTS), on the colour times the texture when TEXTURED is 1. A spot fades
// smoothly from its inner cone to its outer edge and with distance to its range.
namespace {

const char* const MESH_FRAGMENT_SHADER = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vLit;
uniform sampler2D uTexture;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColor[4];
// x: cosine of the outer edge, y: cosine of the inner cone, z: 1 / range.
uniform vec3 uSpotShape[4];
out vec4 fragColor;
vec3 SpotLight(vec3 position, vec3 direction, vec3 color, vec3 shape, vec3 n) {
    vec3 toLight = position - vWorldPosition;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.0001);
    float cone = smoothstep(shape.x, shape.y, dot(-l, direction));
    float reach = clamp(1.0 - dist * shape.z, 0.0, 1.0);
    return color * (cone * reach * reach * max(dot(n, l), 0.0));
}
void main() {
#if TEXTURED
    vec4 base = vColor * texture(uTexture, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, -uSunDirection), 0.0);
    // Each spot is written out with a constant index instead of a loop over the arrays: a
    // software renderer, a browser's among them, runs dynamically indexed uniforms far slower.
#if SPOT_COUNT > 0
    light += SpotLight(uSpotPosition[0], uSpotDirection[0], uSpotColor[0], uSpotShape[0], n);
#endif
#if SPOT_COUNT > 1
    light += SpotLight(uSpotPosition[1], uSpotDirection[1], uSpotColor[1], uSpotShape[1], n);
#endif
#if SPOT_COUNT > 2
    light += SpotLight(uSpotPosition[2], uSpotDirection[2], uSpotColor[2], uSpotShape[2], n);
#endif
#if SPOT_COUNT > 3
    light += SpotLight(uSpotPosition[3], uSpotDirection[3], uSpotColor[3], uSpotShape[3], n);
#endif
    fragColor = vec4(mix(base.rgb, base.rgb * light, vLit), base.a);
}
)";

} // namespace

std::string MeshFragmentShader(int spots, bool textured) {
    return "#define SPOT_COUNT " + std::to_string(spots) + "\n#define TEXTURED " + (textured ? "1" : "0") +
           "\n" + MESH_FRAGMENT_SHADER;
}

const char* const OVERLAY_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A soft round spot: full colour in the middle, fading to nothing at the quad's inscribed circle.
const char* const OVERLAY_FRAGMENT_SHADER = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

} // namespace lantern
