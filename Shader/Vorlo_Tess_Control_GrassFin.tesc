#version 450 core
// GrassFin program, tessellation control stage: decides per terrain triangle how much work it gets.
// Level 0 drops a patch, level 1 keeps it as one plain triangle, higher levels split it so that the
// geometry stage can grow one blade per small triangle. On a software renderer this stage is where the
// frame is won: most of the 522 000 patches must leave here at level 0 or 1.
//   - outside the view (or the light's view in the depth pass): dropped;
//   - depth pass: only patches facing away from the light are kept. A ray from the light that is blocked by
//     the terrain leaves the ground through such a face before it reaches the shadowed point, so these faces
//     alone cast every shadow the terrain casts (the classic back-face shadow map, which also keeps lit
//     faces from shadowing themselves). Under a high sun that is almost nothing;
//   - water surface: dropped where the ground stands above the water at all three corners;
//   - depth pass and water: plain triangles, no blades;
//   - terrain near the eye: split more the nearer it is, blades on; farther out plain ground.

layout(vertices = 3) out;

in VertexData {
    vec3 worldPosition;
    vec2 texCoord;
    float ground;
} tc_in[];

out VertexData {
    vec3 worldPosition;
    vec2 texCoord;
    float ground;
} tc_out[];

patch out float growBlades;   // 1 where the geometry stage grows grass

uniform mat4 mvpMat;
uniform int depthPass;    // 1 while the final scene draws its shadow map
uniform int sea;

const float WATER_LEVEL = -1.55;   // WATER_LEVEL (terrain_ground.hpp)
const float SHORE_HEIGHT = 0.05;      // sand up to this far above the water grows no grass
const float CLIP_MARGIN = 6.0;        // a blade's height in clip units, so blades at the border still show
const float GRASS_DISTANCE = 150.0;   // view depth (world units x 10) beyond which no blades grow
const float NEAR_SPLIT = 45.0;        // nearer than this: level 3
const float MID_SPLIT = 90.0;         // nearer than this: level 2

// Seen from behind (a hill's far side from the eye, or from the light): its projected corners turn clockwise.
bool FacesAway(vec4 a, vec4 b, vec4 c)
{
    vec2 pa = a.xy / a.w, pb = b.xy / b.w, pc = c.xy / c.w;
    vec2 ab = pb - pa, ac = pc - pa;
    return ab.x * ac.y - ab.y * ac.x < 0.0;
}

#include "Vorlo_View_Culling.glsl"

// Edges shared by two patches get the same level from both, so the ground has no cracks.
float SplitLevel(float viewDepth)
{
    return viewDepth < NEAR_SPLIT ? 3.0 : (viewDepth < MID_SPLIT ? 2.0 : 1.0);
}

void SetLevels(float outer0, float outer1, float outer2, float inner)
{
    gl_TessLevelOuter[0] = outer0;
    gl_TessLevelOuter[1] = outer1;
    gl_TessLevelOuter[2] = outer2;
    gl_TessLevelInner[0] = inner;
}

void main()
{
    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;
    tc_out[gl_InvocationID].worldPosition = tc_in[gl_InvocationID].worldPosition;
    tc_out[gl_InvocationID].texCoord = tc_in[gl_InvocationID].texCoord;
    tc_out[gl_InvocationID].ground = tc_in[gl_InvocationID].ground;
    if (gl_InvocationID != 0)
        return;

    vec4 p0 = gl_in[0].gl_Position;
    vec4 p1 = gl_in[1].gl_Position;
    vec4 p2 = gl_in[2].gl_Position;
    bool shadowPass = depthPass == 1;
    bool dry = tc_in[0].ground > WATER_LEVEL && tc_in[1].ground > WATER_LEVEL && tc_in[2].ground > WATER_LEVEL;
    growBlades = 0.0;
    if (OutsideView(p0, p1, p2, shadowPass || sea == 1 ? 0.0 : CLIP_MARGIN) || (sea == 1 && dry)
        || (shadowPass && !FacesAway(p0, p1, p2))) {
        SetLevels(0.0, 0.0, 0.0, 0.0);
    } else if (!shadowPass && sea == 0 && min(p0.w, min(p1.w, p2.w)) > GRASS_DISTANCE && FacesAway(p0, p1, p2)) {
        SetLevels(0.0, 0.0, 0.0, 0.0);   // hidden by the near side of its hill, and no blade pokes over
    } else if (shadowPass || sea == 1 || min(p0.w, min(p1.w, p2.w)) > GRASS_DISTANCE
               || max(tc_in[0].ground, max(tc_in[1].ground, tc_in[2].ground)) < WATER_LEVEL + SHORE_HEIGHT) {
        SetLevels(1.0, 1.0, 1.0, 1.0);
    } else {
        growBlades = 1.0;
        SetLevels(SplitLevel(0.5 * (p1.w + p2.w)), SplitLevel(0.5 * (p2.w + p0.w)), SplitLevel(0.5 * (p0.w + p1.w)),
                  SplitLevel((p0.w + p1.w + p2.w) / 3.0));
    }
}
