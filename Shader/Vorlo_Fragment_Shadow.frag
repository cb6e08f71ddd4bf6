#version 450 core
// Shadow program, fragment stage: diffuse light from the directional light, darkened where the shadow map
// holds something nearer the light, with edges softened by percentage-closer filtering; an optional
// backlight lights the faces turned away from the light; the light marker is a flat, unshadowed colour.

in FragmentData {
    vec3 normal;
    vec4 lightClip;
    flat int seenFromLight;
} fs_in;

// Depth as seen from the light, read as a plain value: the texture has no compare mode. Its border depth
// (0 or 1) decides what lies outside the light's view.
layout(binding = 0) uniform sampler2D depthMap;

uniform vec4 color;
uniform vec3 light;      // unit vector pointing toward the light
uniform int islight;
uniform int backlight;

out vec4 FragColor;

const float AMBIENT = 0.15;
// Wrapped diffuse: light reaches a little past the terminator, so surfaces the light only grazes (the
// floor under a level light) are still visibly lit and can show shadows.
const float WRAP = 0.5;
const float BACKLIGHT_STRENGTH = 0.6;
const int PCF_RADIUS = 1;   // 3 x 3 taps, one texel apart

// Depth change of the receiving surface per unit of map coordinates, from the screen-space derivatives
// (receiver-plane depth bias): each PCF tap is compared with the surface's own depth at that tap's texel
// centre, so a flat surface does not shadow itself however steeply the light grazes it.
vec2 ReceiverDepthGradient(vec3 mapCoord)
{
    vec3 dx = dFdx(mapCoord);
    vec3 dy = dFdy(mapCoord);
    float det = dx.x * dy.y - dx.y * dy.x;
    if (abs(det) < 1e-20)
        return vec2(0.0);
    return vec2(dy.y * dx.z - dx.y * dy.z, dx.x * dy.z - dy.x * dx.z) / det;
}

// Share of the PCF taps that see no occluder nearer the light than this fragment: 1 lit, 0 shadowed.
float Lit()
{
    vec3 ndc = fs_in.lightClip.xyz / fs_in.lightClip.w;
    vec3 mapCoord = ndc * 0.5 + 0.5;   // map texture coordinates and depth in [0, 1]
    vec2 gradient = ReceiverDepthGradient(mapCoord);
    if (fs_in.seenFromLight == 1)
        return 1.0;
    vec2 uv = mapCoord.xy;
    // Beyond the far plane nothing was recorded; only occluders in the map can shadow it.
    float depth = min(mapCoord.z, 1.0);
    if (fs_in.lightClip.w <= 0.0 || mapCoord.z < 0.0) {
        // Behind the light or before its near plane: outside its view like anything off its sides,
        // so the border depth decides.
        uv = vec2(-1.0);
        depth = 1.0;
        gradient = vec2(0.0);
    }
    vec2 size = vec2(textureSize(depthMap, 0));
    vec2 centre = (floor(uv * size) + 0.5) / size;
    float lit = 0.0;
    for (int y = -PCF_RADIUS; y <= PCF_RADIUS; ++y) {
        for (int x = -PCF_RADIUS; x <= PCF_RADIUS; ++x) {
            vec2 tap = centre + vec2(x, y) / size;
            float receiver = min(depth + dot(gradient, tap - uv), 1.0);
            lit += receiver <= texture(depthMap, tap).r ? 1.0 : 0.0;
        }
    }
    float taps = float((2 * PCF_RADIUS + 1) * (2 * PCF_RADIUS + 1));
    return lit / taps;
}

vec3 UnitNormal()
{
    float lengthSquared = dot(fs_in.normal, fs_in.normal);
    return lengthSquared < 1e-12 ? light : fs_in.normal * inversesqrt(lengthSquared);
}

void main()
{
    if (islight == 1) {
        FragColor = color;
        return;
    }
    float facing = dot(UnitNormal(), light);
    float direct = max((facing + WRAP) / (1.0 + WRAP), 0.0) * Lit();
    float back = backlight == 1 ? BACKLIGHT_STRENGTH * max(-facing, 0.0) : 0.0;
    FragColor = vec4(color.rgb * min(AMBIENT + (1.0 - AMBIENT) * direct + back, 1.0), color.a);
}
