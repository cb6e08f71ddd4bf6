#version 450 core
// GrassFin program, fragment stage: diffuse light, toon bands and linear distance fog;
// the light marker is a flat emissive colour.

in FragmentData {
    vec3 normal;
    vec2 texCoord;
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

const float AMBIENT = 0.2;
const float TOON_BANDS = 4.0;

float Diffuse(vec3 normal)
{
    float lengthSquared = dot(normal, normal);
    if (lengthSquared < 1e-12)
        return 1.0;   // a degenerate triangle has no direction: show it unshaded
    return max(dot(normal * inversesqrt(lengthSquared), light), 0.0);
}

float FogAmount()
{
    float range = max(Maxdist - Mindist, 1e-4);
    return clamp((fs_in.viewDepth - Mindist) / range, 0.0, 1.0);
}

void main()
{
    vec3 shaded;
    if (islight == 1) {
        shaded = color.rgb;
    } else {
        float diffuse = Diffuse(fs_in.normal);
        if (toon == 1)
            diffuse = ceil(diffuse * TOON_BANDS) / TOON_BANDS;   // a few hard bands instead of a gradient
        shaded = color.rgb * (AMBIENT + (1.0 - AMBIENT) * diffuse);
    }
    if (fog == 1)
        shaded = mix(shaded, fogColor, FogAmount());
    FragColor = vec4(shaded, color.a);
}
