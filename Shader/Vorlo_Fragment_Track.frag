#version 450 core
// Track program, fragment stage: painted steel lit by the sun with shadows from "depthMap" (or by the
// moon and the night sky, in the terrain's cool tones), a highlight, toon bands and fog toward the sky like
// the terrain. The depth pass writes depth only and reads nothing.

in TrackData {
    vec3 worldPosition;
    vec3 normal;
    vec4 lightClip;
    vec3 toEye;
    vec3 paint;
    float viewDepth;
} fs_in;

layout(binding = 1) uniform sampler2DShadow depthMap;   // compare mode on: returns the lit fraction

uniform mat4 mvpMat;
uniform int depthPass;    // 1 while the final scene draws its shadow map
uniform vec3 light;      // unit vector toward the sun; its y is the day factor
uniform int toon;
uniform int fog;
uniform vec3 fogColor;

out vec4 FragColor;

const float FOG_START = 10.0;    // the terrain's fog distances (view depth, world units x 10)
const float FOG_END = 300.0;
const float AMBIENT_DAY = 0.35;
const float AMBIENT_DUSK = 0.05;
const vec3 MOON_LIGHT = vec3(0.55, 0.65, 0.95);   // the terrain's night light
const float MOON_STRENGTH = 0.4;
const vec3 NIGHT_SKY_LIGHT = vec3(0.16, 0.19, 0.28);
const float NIGHT_DESATURATION = 0.45;
const float SHADOW_BIAS = 0.00015;
const float TOON_BANDS = 4.0;
const float SHININESS = 40.0;

float SunVisibility()
{
    vec3 p = fs_in.lightClip.xyz / fs_in.lightClip.w * 0.5 + 0.5;
    if (fs_in.lightClip.w <= 0.0 || any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0))))
        return 1.0;
    return texture(depthMap, vec3(p.xy, p.z - SHADOW_BIAS));
}

void main()
{
    if (depthPass == 1)
        return;   // depth pass: the depth is all that is written
    vec3 normal = normalize(fs_in.normal);
    float day = light.y;
    float visible = smoothstep(0.0, 0.15, day) * SunVisibility();
    float sun = max(dot(normal, light), 0.0) * visible;
    float night = smoothstep(0.0, 0.15, -day);
    float moon = max(dot(normal, -light), 0.0) * night * MOON_STRENGTH;
    float twilight = 1.0 - smoothstep(-0.1, 0.1, day);
    vec3 toEye = normalize(fs_in.toEye);
    float highlight = pow(max(dot(reflect(-light, normal), toEye), 0.0), SHININESS) * visible;
    if (toon == 1) {
        sun = ceil(sun * TOON_BANDS) / TOON_BANDS;
        highlight = step(0.5, highlight);
    }
    // At night the paint fades toward its grey, as colours do to the eye in the dark.
    vec3 paint = mix(fs_in.paint, vec3(dot(fs_in.paint, vec3(0.3, 0.59, 0.11))), NIGHT_DESATURATION * night);
    vec3 shaded = paint * (AMBIENT_DUSK + AMBIENT_DAY * max(day, 0.0) + sun + moon * MOON_LIGHT
                           + twilight * NIGHT_SKY_LIGHT)
                + vec3(0.6 * highlight);
    if (fog == 1)
        shaded = mix(shaded, max(fogColor, 0.0), clamp((fs_in.viewDepth - FOG_START) / (FOG_END - FOG_START), 0.0, 1.0));
    FragColor = vec4(shaded, 1.0);
}
