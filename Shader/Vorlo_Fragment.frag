#version 450 core
// Default program, fragment stage: diffuse lighting from the light direction, optional toon bands,
// linear distance fog; the light marker is a flat emissive colour. "surface" says which of the final scene's
// special objects is drawn: the sun, a glowing warm disc; the moon, a pale one; the pillars, lit light grey.

in FragmentData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
    float viewDepth;
} fs_in;

uniform mat4 mvpMat;
uniform vec4 color;
uniform vec3 light;      // unit vector pointing toward the light
uniform int islight;
uniform int toon;
uniform int fog;
uniform vec3 fogColor;
uniform float Mindist;
uniform float Maxdist;
uniform vec3 eye;              // the eye of mvpMat, worked out once per draw
uniform int constantsPerPixel; // 1: worked out again here for every pixel (what that would cost)
uniform int surface;     // what is drawn: SURFACE_PLAIN, SURFACE_SUN, SURFACE_MOON or SURFACE_PILLAR

out vec4 FragColor;

const float AMBIENT = 0.2;
const float PILLAR_AMBIENT = 0.6;
const float AMBIENT_NIGHT = 0.05;
const float TOON_BANDS = 4.0;
const int SURFACE_PLAIN = 0;    // Surface::Plain (render_object.hpp)
const int SURFACE_SUN = 1;      // Surface::Sun
const int SURFACE_MOON = 2;     // Surface::Moon
const int SURFACE_PILLAR = 3;   // Surface::Pillar
const vec3 SUN_CORE = vec3(1.0, 0.97, 0.85);
const vec3 SUN_RIM = vec3(1.0, 0.55, 0.12);
const vec3 MOON_LIGHT_SIDE = vec3(0.92, 0.93, 0.97);
const vec3 MOON_DARK_SIDE = vec3(0.55, 0.58, 0.68);
const vec3 PILLAR_GREY = vec3(0.78, 0.78, 0.8);
// At night the pillars take the terrain's cool light: the moon stands opposite the sun.
const vec3 MOON_LIGHT = vec3(0.55, 0.65, 0.95);
const float MOON_STRENGTH = 0.4;
const vec3 NIGHT_SKY_LIGHT = vec3(0.16, 0.19, 0.28);

#include "Vorlo_Diffuse.glsl"

#include "Vorlo_Fog.glsl"

// Moonlight from the side opposite the sun and the night sky's light; nothing by day.
vec3 NightLight(vec3 normal)
{
    float night = smoothstep(0.0, 0.15, -light.y);
    float moon = dot(normal, normal) < 1e-12 ? 0.0 : max(dot(normalize(normal), -light), 0.0);
    return night * (MOON_STRENGTH * moon * MOON_LIGHT + NIGHT_SKY_LIGHT);
}

// How squarely the sphere's surface faces the eye: 1 in the middle of its disc, 0 at the rim.
float Facing()
{
    vec3 from = eye;
    if (constantsPerPixel == 1) {
        // The eye is the point that the view-projection sends to x = y = w = 0.
        mat3 rows = transpose(mat3(vec3(mvpMat[0][0], mvpMat[1][0], mvpMat[2][0]),
                                   vec3(mvpMat[0][1], mvpMat[1][1], mvpMat[2][1]),
                                   vec3(mvpMat[0][3], mvpMat[1][3], mvpMat[2][3])));
        from = inverse(rows) * -vec3(mvpMat[3][0], mvpMat[3][1], mvpMat[3][3]);
    }
    return max(dot(normalize(fs_in.normal), normalize(from - fs_in.worldPosition)), 0.0);
}

// Hot white in the middle, orange toward the rim, fading out over the sky at the very edge.
vec4 Sun()
{
    float facing = Facing();
    return vec4(mix(SUN_RIM, SUN_CORE, smoothstep(0.1, 0.8, facing)), smoothstep(0.0, 0.35, facing));
}

// A full moon (it stands opposite the sun): pale grey-blue, a little darker toward the rim, soft edge.
vec4 Moon()
{
    float facing = Facing();
    return vec4(mix(MOON_DARK_SIDE, MOON_LIGHT_SIDE, smoothstep(0.0, 0.7, facing)), smoothstep(0.0, 0.25, facing));
}

void main()
{
    if (surface == SURFACE_SUN) {
        FragColor = Sun();
        return;
    }
    if (surface == SURFACE_MOON) {
        FragColor = Moon();
        return;
    }
    vec3 base = surface == SURFACE_PILLAR ? PILLAR_GREY : color.rgb;
    vec3 shaded;
    if (islight == 1) {
        shaded = base;
    } else {
        float diffuse = Diffuse(fs_in.normal);
        if (toon == 1)
            diffuse = ceil(diffuse * TOON_BANDS) / TOON_BANDS;   // a few hard bands instead of a gradient
        // Pillars stand upright under a high sun: a stronger sky light, which follows the sun's height
        // ("light" is the sun's direction in the final scene), keeps their sides light grey by day.
        float ambient = surface == SURFACE_PILLAR ? AMBIENT_NIGHT + PILLAR_AMBIENT * clamp(light.y, 0.0, 1.0) : AMBIENT;
        shaded = base * (ambient + (1.0 - ambient) * diffuse);
        if (surface == SURFACE_PILLAR)
            shaded += base * NightLight(fs_in.normal);
    }
    if (fog == 1)
        shaded = mix(shaded, fogColor, FogAmount());
    FragColor = vec4(shaded, color.a);
}
