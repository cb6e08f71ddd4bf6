#version 450 core
// Grass program, fragment stage: the Default lighting on the ground and the blades, darker at the roots
// and brighter, slightly yellow, toward the tips; toon bands and distance fog as in the Default program.

in FragmentData {
    vec3 normal;
    float tip;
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
const vec3 TIP_TINT = vec3(0.16, 0.12, 0.0);

float Diffuse(vec3 normal)
{
    float lengthSquared = dot(normal, normal);
    if (lengthSquared < 1e-12 || any(isnan(light)) || any(isinf(light)))
        return 1.0;
    return max(dot(normal * inversesqrt(lengthSquared), light), 0.0);
}

float FogAmount()
{
    float range = max(Maxdist - Mindist, 1e-4);
    float viewDepth = 1.0 / gl_FragCoord.w;   // the clip-space w: the distance along the view direction
    return clamp((viewDepth - Mindist) / range, 0.0, 1.0);
}

void main()
{
    vec3 shaded;
    if (islight == 1) {
        shaded = color.rgb;
    } else {
        float diffuse = Diffuse(fs_in.normal);
        if (toon == 1)
            diffuse = ceil(diffuse * TOON_BANDS) / TOON_BANDS;
        // Roots sit in the shade of the other blades.
        float growth = mix(0.55, 1.35, fs_in.tip);
        shaded = color.rgb * (AMBIENT + (1.0 - AMBIENT) * diffuse) * growth + TIP_TINT * fs_in.tip * fs_in.tip;
    }
    if (fog == 1)
        shaded = mix(shaded, fogColor, FogAmount());
    FragColor = vec4(shaded, color.a);
}
