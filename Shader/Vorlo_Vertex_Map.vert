#version 450 core
// Map program, vertex stage: puts the unit quad, as a square, into the lower-right corner of the
// 1000 x 800 window, in front of everything, so the scene stays visible beside it; and finds the range of
// distances the map holds, so the fragment stage can stretch it over the grey scale.

layout(location = 0) in vec3 aPosition;   // -0.5 .. 0.5 in x and y
layout(location = 2) in vec2 aTexCoord;

layout(binding = 0) uniform sampler2D depthmap;

uniform float lightNear;   // the light's near and far planes, the ones the map was rendered with
uniform float lightFar;

out vec2 texCoord;
flat out vec2 distanceRange;   // nearest and farthest distance found in the map (the empty far plane aside)

// 240 pixels square, 20 pixels from the right and bottom edges, in normalised device coordinates.
const vec2 SIZE = vec2(240.0 / 500.0, 240.0 / 400.0);
const vec2 CENTRE = vec2(1.0 - 20.0 / 500.0, -1.0 + 20.0 / 400.0) + vec2(-0.5, 0.5) * SIZE;
// The range is sampled on a coarse grid: four vertices, each reading GRID x GRID texels, whatever the
// map's size. Something smaller than a grid cell may fall outside the range and show black or near-white.
const int GRID = 32;

#include "Vorlo_Map_Distance.glsl"

vec2 DistanceRange()
{
    ivec2 size = textureSize(depthmap, 0);
    float nearest = 1e30;
    float farthest = -1e30;
    for (int y = 0; y < GRID; ++y) {
        for (int x = 0; x < GRID; ++x) {
            ivec2 texel = ivec2((vec2(x, y) + 0.5) / float(GRID) * vec2(size));
            float depth = texelFetch(depthmap, texel, 0).r;
            if (depth < 1.0) {   // 1 is the cleared far plane: nothing there
                float d = Distance(depth);
                nearest = min(nearest, d);
                farthest = max(farthest, d);
            }
        }
    }
    return vec2(nearest, farthest);
}

void main()
{
    // Depth -1 (the nearest value) keeps the overlay above the scene under the LEQUAL depth test.
    gl_Position = vec4(CENTRE + aPosition.xy * SIZE, -1.0, 1.0);
    // The plane's texture v runs downward; the map's rows run upward.
    texCoord = vec2(aTexCoord.x, 1.0 - aTexCoord.y);
    distanceRange = DistanceRange();
}
