#version 450 core
// Map program, fragment stage: the shadow map as grey levels by distance from the light, the nearest
// surface black and the farthest light grey; where the map is empty (the far plane) it is white.

in vec2 texCoord;
flat in vec2 distanceRange;   // nearest, farthest distance in the map (from the vertex stage)

layout(binding = 0) uniform sampler2D depthmap;

uniform float lightNear;
uniform float lightFar;

out vec4 FragColor;

// A perspective depth map keeps nearly all its values just below 1, so the stored depth itself shows as
// white. Turned back into distances and stretched from the nearest to the farthest surface, every map
// reads the same way, whatever the light's planes and however close it is.
const float FARTHEST_GREY = 0.8;   // the farthest surface, kept apart from the empty white

#include "Vorlo_Map_Distance.glsl"

void main()
{
    float depth = texture(depthmap, texCoord).r;
    float grey = 1.0;
    if (depth < 1.0) {
        float span = max(distanceRange.y - distanceRange.x, 1e-6);
        grey = FARTHEST_GREY * clamp((Distance(depth) - distanceRange.x) / span, 0.0, 1.0);
    }
    FragColor = vec4(vec3(grey), 1.0);
}
