#version 450 core
// Bezier program, fragment stage: lit curves with a strong ambient term so that one-pixel lines stay
// readable on the dark background, brightening toward the end of each curve to show its direction;
// toon bands and distance fog as in the Default program.

in FragmentData {
    vec3 normal;
    float along;
    float viewDepth;
} fs_in;

uniform vec4 color;
uniform vec3 light;      // unit vector pointing toward the light
uniform int islight;
uniform int toon;
uniform int fog;
uniform vec3 fogColor;
uniform float Mindist;
uniform float Maxdist;

out vec4 FragColor;

const float AMBIENT = 0.45;
const float TOON_BANDS = 4.0;

float Diffuse(vec3 normal)
{
    float lengthSquared = dot(normal, normal);
    // Curves of a mesh without normals, and a light at the origin, have no direction: show them unshaded.
    if (lengthSquared < 1e-12 || any(isnan(light)) || any(isinf(light)))
        return 1.0;
    return max(dot(normal * inversesqrt(lengthSquared), light), 0.0);
}

#include "Vorlo_Fog.glsl"

void main()
{
    vec3 shaded;
    if (islight == 1) {
        shaded = color.rgb;
    } else {
        float diffuse = Diffuse(fs_in.normal);
        if (toon == 1)
            diffuse = ceil(diffuse * TOON_BANDS) / TOON_BANDS;
        float direction = mix(0.75, 1.0, fs_in.along);
        shaded = color.rgb * (AMBIENT + (1.0 - AMBIENT) * diffuse) * direction;
    }
    if (fog == 1)
        shaded = mix(shaded, fogColor, FogAmount());
    FragColor = vec4(shaded, color.a);
}
