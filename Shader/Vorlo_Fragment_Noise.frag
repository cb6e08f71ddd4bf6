#version 450 core
// Noise program, fragment stage: the noise image as grey levels; on terrain the grey is lit by a light
// from above so that slopes, ridges and terraces read as relief.

in vec2 texCoord;
in vec3 surface;
flat in int isTerrain;

layout(binding = 0) uniform sampler2D noise;

out vec4 FragColor;

// Toward the light, in the lighting frame. The view turns that frame a quarter turn about x, which takes
// its -z axis to world up and its +y axis toward the viewer: this light stands high, a little to the left
// and in front, so the terrain is lit from the viewer's side and its shadows fall away from the viewer.
const vec3 TO_LIGHT = normalize(vec3(-0.45, 0.4, -0.8));
const float AMBIENT = 0.3;
const float DARKEST_GREY = 0.12;  // black pixels stay a little grey so their relief still shows

void main()
{
    float value = texture(noise, texCoord).r;
    if (isTerrain == 0) {
        FragColor = vec4(vec3(value), 1.0);
        return;
    }
    // The screen-space derivatives of the position span the plane of the triangle being drawn, so their
    // cross product is its normal (faceted, which keeps terrace edges crisp). It always faces the viewer,
    // so a terrain turned upside down is lit on the side that is seen.
    vec3 normal = normalize(cross(dFdx(surface), dFdy(surface)));
    float diffuse = max(dot(normal, TO_LIGHT), 0.0);
    float grey = mix(DARKEST_GREY, 1.0, value);
    FragColor = vec4(vec3(grey * (AMBIENT + (1.0 - AMBIENT) * diffuse)), 1.0);
}
