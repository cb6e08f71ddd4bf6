#version 450 core
// GrassFin program, geometry stage: emits each terrain triangle with its face normal and, where the
// control stage asked for grass, grows one tapered, curved blade from a random point inside it. The blade's
// lean follows the scrolling "animatedNoise", so gusts of wind roll across the meadow.
// In the depth pass only the ground is emitted, and no texture is read.
// With "showDetailLevels" each ground triangle also carries its block's detail level, read from its size.

layout(triangles) in;
layout(triangle_strip, max_vertices = 10) out;   // 3 for the ground, 7 for a blade

in VertexData {
    vec3 worldPosition;
    vec2 texCoord;
    float ground;
    float growBlades;
} gs_in[];

// Kept small: on a software renderer every output component of every emitted vertex costs.
out FragmentData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
    float tip;        // -1 on the ground, 0 at a blade's root, 1 at its tip
    float ground;
    flat float detailLevel;   // -1 when not shown
} gs_out;

layout(binding = 0) uniform sampler2D animatedNoise;   // 512 x 512 values in [0, 1], scrolled with time

uniform mat4 mvpMat;
uniform int depthPass;    // 1 while the final scene draws its shadow map
uniform int sea;
uniform int showDetailLevels;

const float BLADE_MIN_HEIGHT = 0.10;   // BLADE_MIN_HEIGHT (terrain_spans.hpp), world units
const float BLADE_EXTRA_HEIGHT = 0.14; // BLADE_EXTRA_HEIGHT
const float BLADE_HALF_WIDTH = 0.012;
const float FADE_START = 100.0;        // view depth where blades start to shrink ...
const float FADE_END = 150.0;          // ... and where the control stage stops growing them
const float WIND_TILES = 2.0;          // gust pattern repeats (mirrored) across the terrain
const vec3 WIND = vec3(-1.0, 0.0, 0.0);   // the noise scrolls toward -x
const float GRID_QUADS_PER_SIDE = 511.0;   // GRID_QUADS_PER_SIDE (terrain_detail.hpp)
const float LEAN = 0.25;               // BLADE_CALM_LEAN: calm lean, per unit of height
const float GUST = 1.6;                // BLADE_GUST_LEAN: extra lean per unit of height at full gust

#include "Vorlo_Hash.glsl"

// Mirrored tiling keeps the pattern continuous across the tile borders.
vec2 Mirrored(vec2 uv)
{
    return 1.0 - abs(1.0 - mod(uv, 2.0));
}

// A block at level L joins every 2^L-th grid vertex, so its triangles span 2^L grid steps along x or z;
// texCoord runs from 0 to 1 across the grid's quads. A triangle that zips a finer block to a coarser one
// spans the coarser step and is shown at the coarser level.
float DetailLevel()
{
    if (showDetailLevels == 0 || sea == 1)
        return -1.0;
    vec2 a = gs_in[0].texCoord, b = gs_in[1].texCoord, c = gs_in[2].texCoord;
    vec2 span = max(max(abs(b - a), abs(c - a)), abs(c - b)) * GRID_QUADS_PER_SIDE;
    return round(log2(max(max(span.x, span.y), 1.0)));
}

float detailLevel;

void Emit(vec3 position, vec3 normal, vec2 texCoord, float tip, float ground)
{
    gl_Position = mvpMat * vec4(position, 1.0);
    gs_out.worldPosition = position;
    gs_out.normal = normal;
    gs_out.texCoord = texCoord;
    gs_out.tip = tip;
    gs_out.ground = ground;
    gs_out.detailLevel = detailLevel;
    EmitVertex();
}

void EmitBlade(vec3 normal)
{
    vec2 seed = gs_in[0].texCoord + gs_in[1].texCoord * 1.7 + gs_in[2].texCoord * 2.3;
    // A uniformly random point of the triangle.
    float r1 = sqrt(Hash(seed));
    float r2 = Hash(seed + 17.0);
    vec3 w = vec3(1.0 - r1, r1 * (1.0 - r2), r1 * r2);
    vec3 root = w.x * gs_in[0].worldPosition + w.y * gs_in[1].worldPosition + w.z * gs_in[2].worldPosition;
    vec2 uv = w.x * gs_in[0].texCoord + w.y * gs_in[1].texCoord + w.z * gs_in[2].texCoord;
    float ground = w.x * gs_in[0].ground + w.y * gs_in[1].ground + w.z * gs_in[2].ground;
    vec4 clip = mvpMat * vec4(root, 1.0);
    float height = (BLADE_MIN_HEIGHT + BLADE_EXTRA_HEIGHT * Hash(seed + 5.0))
                 * (1.0 - smoothstep(FADE_START, FADE_END, clip.w));
    if (height <= 0.0)
        return;

    float turn = 6.28318 * Hash(seed + 9.0);
    vec3 side = vec3(cos(turn), 0.0, sin(turn)) * BLADE_HALF_WIDTH;
    float gust = textureLod(animatedNoise, Mirrored(uv * WIND_TILES), 0.0).r;
    vec3 bend = WIND * (LEAN + GUST * gust * gust) * height;
    vec3 up = vec3(0.0, height, 0.0);
    // The blade is lit like the ground it grows from, a little toward its face so it does not look flat.
    vec3 bladeNormal = normalize(normal + 0.5 * normalize(cross(side, up + bend)));
    // A quadratic curve: at height fraction s the blade has leaned by s squared of the whole bend.
    for (int k = 0; k < 3; ++k) {
        float s = float(k) / 3.0;
        vec3 centre = root + up * s + bend * (s * s);
        float halfWidth = 1.0 - s * 0.8;
        Emit(centre - side * halfWidth, bladeNormal, uv, s, ground);
        Emit(centre + side * halfWidth, bladeNormal, uv, s, ground);
    }
    Emit(root + up + bend, bladeNormal, uv, 1.0, ground);
    EndPrimitive();
}

void main()
{
    if (depthPass == 1) {
        for (int i = 0; i < 3; ++i) {
            gl_Position = gl_in[i].gl_Position;
            EmitVertex();
        }
        EndPrimitive();
        return;
    }

    detailLevel = DetailLevel();
    vec3 a = gs_in[0].worldPosition;
    vec3 normal = normalize(cross(gs_in[1].worldPosition - a, gs_in[2].worldPosition - a));
    if (normal.y < 0.0)
        normal = -normal;
    for (int i = 0; i < 3; ++i)
        Emit(gs_in[i].worldPosition, normal, gs_in[i].texCoord, -1.0, gs_in[i].ground);
    EndPrimitive();

    if (sea == 0 && gs_in[0].growBlades > 0.5)
        EmitBlade(normal);
}
