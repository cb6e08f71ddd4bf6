// Shared fragment stage of the Shrink, Explode and Reso programs: the Default look (diffuse light, toon
// bands, linear distance fog); the light marker is a flat emissive colour.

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

#include "Vorlo_Diffuse.glsl"

#include "Vorlo_Fog.glsl"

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
