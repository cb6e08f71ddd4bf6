#version 450 core
// GrassFin program, fragment stage: grass, sand and rock coloured by height and slope; the water surface
// rippled by the scrolling noise; lit by the sun with shadows from "depthMap", or by a cool moonlight at
// night, when the moon also glints on the water; toon bands and distance fog toward the sky. The depth pass
// writes depth only and reads nothing. "Show detail levels" tints each coarse block by its level.

in FragmentData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
    float tip;
    float ground;
    flat float detailLevel;
} fs_in;

layout(binding = 0) uniform sampler2D animatedNoise;
layout(binding = 1) uniform sampler2DShadow depthMap;   // compare mode on: returns the lit fraction

uniform mat4 mvpMat;
uniform mat4 LmodeMat;
uniform int depthPass;    // 1 while the final scene draws its shadow map
uniform vec4 color;      // the meadow's green
uniform vec3 light;      // unit vector toward the sun; its y is the day factor
uniform int toon;
uniform int fog;
uniform vec3 fogColor;
uniform float Mindist;
uniform float Maxdist;
uniform int sea;
uniform vec3 eye;            // the eye of mvpMat, worked out once per draw
uniform vec3 moonPosition;   // world units, worked out once per draw
uniform int constantsPerPixel;   // 1: both worked out again here for every pixel (what that would cost)

out vec4 FragColor;

const float WATER_LEVEL = -1.55;   // WATER_LEVEL (terrain_ground.hpp)
const float WORLD_SCALE = 10.0;    // WORLD_SCALE (world_scale.hpp)
const float SKY_OBJECT_SHRINK = 15.0;   // SKY_OBJECT_SHRINK (final_scene.hpp)
const vec3 SAND = vec3(0.76, 0.70, 0.50);
const vec3 ROCK = vec3(0.45, 0.42, 0.38);
const vec3 MEADOW_TINT = vec3(0.3, 0.5, 0.1);
const vec3 DRY_GRASS = vec3(0.45, 0.55, 0.16);
const vec3 TIP_TINT = vec3(0.25, 0.22, 0.0);
const vec3 SHALLOW_WATER = vec3(0.10, 0.50, 0.60);
const vec3 DEEP_WATER = vec3(0.02, 0.16, 0.38);
const vec3 SUN_GLITTER = vec3(1.0, 0.95, 0.8);
const float AMBIENT_DAY = 0.35;
const float AMBIENT_DUSK = 0.03;        // between sunset and moonrise the scene is at its darkest
// Night: the moon (opposite the sun) lights the ground from its side in a cool tone, and a faint sky light
// keeps the slopes turned away from it readable. Colours lose some of their saturation, as they do to the
// eye in the dark.
const vec3 MOON_LIGHT = vec3(0.55, 0.65, 0.95);
const float MOON_STRENGTH = 0.4;
const vec3 NIGHT_SKY_LIGHT = vec3(0.12, 0.14, 0.21);
const float NIGHT_DESATURATION = 0.45;
const vec3 MOON_GLITTER = vec3(1.3, 1.4, 1.7);
const float MOON_SHININESS = 24.0;
const float SHADOW_BIAS = 0.00015;
const float TOON_BANDS = 4.0;
const float TOON_LEVELS = 5.0;          // brightness steps of the cel look, evenly spaced to the eye
const float MOTTLE_SCALE = 0.4;         // lattice cells per world unit
const float RIPPLE_FREQUENCY = 7.0;     // radians per world unit
const float RIPPLE_SLOPE = 0.12;
const float RIPPLE_FADE_START = 60.0;   // view depth, world units x 10
const float RIPPLE_FADE_END = 250.0;
const float NOISE_PHASE = 40.0;         // phase turns per unit of noise: the scrolling noise moves the waves
// Tints of the detail levels 1 to 4 (every 2nd, 4th, 8th, 16th grid vertex); full detail keeps its colour.
const vec3 LEVEL_TINTS[4] = vec3[4](vec3(1.0, 0.9, 0.1), vec3(1.0, 0.5, 0.0), vec3(0.9, 0.1, 0.1),
                                    vec3(0.6, 0.1, 0.8));
const float LEVEL_TINT_STRENGTH = 0.5;

#include "Vorlo_Hash.glsl"

// Fraction of sunlight reaching the point: four taps of the map, outside the map fully lit.
float SunVisibility()
{
    vec4 lightClip = LmodeMat * vec4(fs_in.worldPosition, 1.0);
    vec3 p = lightClip.xyz / lightClip.w * 0.5 + 0.5;
    if (lightClip.w <= 0.0 || any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0))))
        return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(depthMap, 0));
    float lit = 0.0;
    lit += texture(depthMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - SHADOW_BIAS));
    lit += texture(depthMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - SHADOW_BIAS));
    lit += texture(depthMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - SHADOW_BIAS));
    lit += texture(depthMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - SHADOW_BIAS));
    return lit * 0.25;
}

// 0 by day, 1 once the sun is well below the horizon (its direction's y is the day factor).
float Night()
{
    return smoothstep(0.0, 0.15, -light.y);
}

// The night's sky light already rises while the sun sets, so dusk is dim rather than black.
float Twilight()
{
    return 1.0 - smoothstep(-0.1, 0.1, light.y);
}

// Sunlight by day, a cool moonlight from the moon's side (opposite the sun) and a faint sky light at
// night, sky light always.
vec3 Lighting(vec3 normal, float sunVisibility)
{
    float day = light.y;
    float night = Night();
    float sun = max(dot(normal, light), 0.0) * smoothstep(0.0, 0.15, day) * sunVisibility;
    float moon = max(dot(normal, -light), 0.0) * night * MOON_STRENGTH;
    float ambient = AMBIENT_DUSK + AMBIENT_DAY * max(day, 0.0);
    if (toon == 1) {
        sun = ceil(sun * TOON_BANDS) / TOON_BANDS;   // a few hard bands instead of a gradient
        moon = ceil(moon * TOON_BANDS) / TOON_BANDS;
    }
    return vec3(ambient + sun) + moon * MOON_LIGHT + Twilight() * NIGHT_SKY_LIGHT;
}

// At night colours fade toward their grey.
vec3 NightColour(vec3 colour)
{
    float grey = dot(colour, vec3(0.3, 0.59, 0.11));
    return mix(colour, vec3(grey), NIGHT_DESATURATION * Night());
}

// Patches of lighter and darker ground a few units across, so the meadow is not one flat colour:
// smoothly blended random values on a lattice.
float Mottle(vec2 p)
{
    vec2 cell = floor(p * MOTTLE_SCALE);
    vec2 f = smoothstep(0.0, 1.0, fract(p * MOTTLE_SCALE));
    float a = Hash(cell), b = Hash(cell + vec2(1.0, 0.0)), c = Hash(cell + vec2(0.0, 1.0)), d = Hash(cell + vec2(1.0));
    return 0.82 + 0.3 * mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

vec3 GroundColour(vec3 normal)
{
    float height = fs_in.worldPosition.y;
    vec3 grass = mix(mix(color.rgb, MEADOW_TINT, 0.3), DRY_GRASS, smoothstep(0.0, 3.0, height) * 0.6);
    if (fs_in.tip >= 0.0)   // a blade: darker at the root, lighter and yellower toward the tip
        return grass * mix(0.7, 1.4, fs_in.tip) + TIP_TINT * fs_in.tip * fs_in.tip;
    vec3 ground = mix(grass, ROCK, smoothstep(0.8, 0.6, normal.y));
    ground *= Mottle(fs_in.worldPosition.xz);
    return mix(ground, SAND, 1.0 - smoothstep(WATER_LEVEL + 0.02, WATER_LEVEL + 0.06, height));
}

// Cel look: the brightness snaps to a few flat levels (spaced evenly in its square root, which is closer
// to how the eye sees steps), the hue stays. Blades, patches and slopes then show as hard-edged bands.
vec3 Toon(vec3 shaded)
{
    if (toon == 0)
        return shaded;
    float brightness = dot(shaded, vec3(0.3, 0.59, 0.11));
    if (brightness <= 0.0)
        return shaded;
    float level = (floor(sqrt(brightness) * TOON_LEVELS) + 0.5) / TOON_LEVELS;
    return shaded * (level * level / brightness);
}

vec3 Fogged(vec3 shaded)
{
    if (fog == 0)
        return shaded;
    float range = max(Maxdist - Mindist, 1e-4);
    float viewDepth = 1.0 / gl_FragCoord.w;   // clip-space w: the distance along the view direction
    return mix(shaded, max(fogColor, 0.0), clamp((viewDepth - Mindist) / range, 0.0, 1.0));
}

// The eye of a view-projection is the point that it sends to x = y = w = 0.
vec3 EyeOf(mat4 m)
{
    mat3 rows = transpose(mat3(vec3(m[0][0], m[1][0], m[2][0]),
                               vec3(m[0][1], m[1][1], m[2][1]),
                               vec3(m[0][3], m[1][3], m[2][3])));
    return inverse(rows) * -vec3(m[3][0], m[3][1], m[3][3]);
}

vec3 Eye()
{
    return constantsPerPixel == 1 ? EyeOf(mvpMat) : eye;
}

// The moon stands opposite the sun at a fifteenth of the light's distance; the light's matrix carries the
// world scale by 10, so its eye is the light's position over 10.
vec3 MoonPosition()
{
    return constantsPerPixel == 1 ? -EyeOf(LmodeMat) * (WORLD_SCALE / SKY_OBJECT_SHRINK) : moonPosition;
}

vec3 SunGlitter(vec3 normal, vec3 toEye)
{
    return SUN_GLITTER * pow(max(dot(reflect(-light, normal), toEye), 0.0), 60.0) * smoothstep(0.0, 0.15, light.y);
}

// The moon's image: the ripples spread it into a streak on the water below the disc, as a real lake does.
vec3 MoonGlitter(vec3 normal, vec3 toEye)
{
    vec3 toMoon = normalize(MoonPosition() - fs_in.worldPosition);
    return MOON_GLITTER * pow(max(dot(reflect(-toMoon, normal), toEye), 0.0), MOON_SHININESS) * Night();
}

vec4 Water()
{
    // Ripples: three crossing waves whose phases follow the scrolling noise, so they run and change.
    float phase = NOISE_PHASE * texture(animatedNoise, fs_in.texCoord).r;
    vec2 p = fs_in.worldPosition.xz * RIPPLE_FREQUENCY;
    vec2 slope = cos(dot(p, vec2(0.8, 0.6)) + phase) * vec2(0.8, 0.6)
               + cos(dot(p, vec2(-0.5, 0.87)) * 1.3 - phase) * vec2(-0.5, 0.87)
               + 0.5 * cos(dot(p, vec2(0.2, -0.98)) * 2.1 + 2.0 * phase) * vec2(0.2, -0.98);
    // Far away the waves are finer than a pixel: let them fade out rather than shimmer.
    slope *= RIPPLE_SLOPE * (1.0 - smoothstep(RIPPLE_FADE_START, RIPPLE_FADE_END, 1.0 / gl_FragCoord.w));
    vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));

    float depth = WATER_LEVEL - fs_in.ground;
    vec3 water = NightColour(mix(SHALLOW_WATER, DEEP_WATER, smoothstep(0.0, 1.5, depth)));
    vec3 lit = water * Lighting(normal, 1.0);
    vec3 toEye = normalize(Eye() - fs_in.worldPosition);
    vec3 glitter = light.y > 0.0 ? SunGlitter(normal, toEye) : MoonGlitter(normal, toEye);
    // Water seen at a grazing angle reflects more and lets less of the ground through.
    float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 3.0);
    float alpha = clamp(0.45 + 0.35 * smoothstep(0.0, 1.0, depth) + 0.3 * fresnel, 0.0, 0.92);
    return vec4(Fogged(Toon(lit + glitter)), alpha);
}

vec3 WithDetailTint(vec3 colour)
{
    int level = int(fs_in.detailLevel);
    if (level < 1)
        return colour;
    return mix(colour, LEVEL_TINTS[min(level, 4) - 1], LEVEL_TINT_STRENGTH);
}

void main()
{
    if (depthPass == 1)
        return;   // depth pass: the depth is all that is written
    if (sea == 1) {
        FragColor = Water();
        return;
    }
    vec3 normal = normalize(fs_in.normal);
    vec3 shaded = NightColour(GroundColour(normal)) * Lighting(normal, SunVisibility());
    FragColor = vec4(WithDetailTint(Fogged(Toon(shaded))), 1.0);
}
