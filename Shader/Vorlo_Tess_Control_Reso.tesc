#version 450 core
// Reso program, tessellation control stage: the panel's levels, bounded by the patch's size on screen
// (subdividing below a few pixels shows nothing and costs a lot here), and patches wholly outside the
// view culled.

layout(vertices = 3) out;

in VertexData {
    vec3 localPosition;
    vec3 localNormal;
    vec2 texCoord;
} tc_in[];

out VertexData {
    vec3 localPosition;
    vec3 localNormal;
    vec2 texCoord;
} tc_out[];

uniform float TessLevelInner;
uniform float TessLevelOuter;
uniform mat4 mvpMat;
uniform mat4 rotMat;
uniform int islight;

#include "Vorlo_View_Culling.glsl"

const float PIXELS_PER_SEGMENT = 6.0;       // smallest tessellated edge worth drawing
const float RESHAPE_MARGIN = 0.5;           // sphere mode moves points by at most the shape's half-size

float BoundedLevel(float requested, float pixels)
{
    float level = max(requested, 1.0);
    return clamp(pixels / PIXELS_PER_SEGMENT, 1.0, level);
}

// How far (in clip units) an object-space move of RESHAPE_MARGIN can shift a plane test: twice the
// Frobenius norm of the object-to-clip matrix's linear part bounds |row_axis - row_w| per unit.
float ClipMargin()
{
    mat4 toClip = mvpMat * rotMat;
    float norm = sqrt(dot(toClip[0], toClip[0]) + dot(toClip[1], toClip[1]) + dot(toClip[2], toClip[2]));
    return 2.0 * RESHAPE_MARGIN * norm;
}

void main()
{
    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;
    tc_out[gl_InvocationID].localPosition = tc_in[gl_InvocationID].localPosition;
    tc_out[gl_InvocationID].localNormal = tc_in[gl_InvocationID].localNormal;
    tc_out[gl_InvocationID].texCoord = tc_in[gl_InvocationID].texCoord;
    if (gl_InvocationID != 0)
        return;

    vec4 p0 = gl_in[0].gl_Position;
    vec4 p1 = gl_in[1].gl_Position;
    vec4 p2 = gl_in[2].gl_Position;
    if (islight == 1) {
        gl_TessLevelOuter[0] = gl_TessLevelOuter[1] = gl_TessLevelOuter[2] = 1.0;
        gl_TessLevelInner[0] = 1.0;
    } else if (OutsideView(p0, p1, p2, ClipMargin())) {
        gl_TessLevelOuter[0] = gl_TessLevelOuter[1] = gl_TessLevelOuter[2] = 0.0;   // level 0 drops the patch
        gl_TessLevelInner[0] = 0.0;
    } else {
        // Outer level i belongs to the edge opposite corner i; it depends only on that edge's two ends,
        // so neighbouring patches agree on it and no cracks open.
        float e0 = EdgePixels(p1, p2);
        float e1 = EdgePixels(p2, p0);
        float e2 = EdgePixels(p0, p1);
        gl_TessLevelOuter[0] = BoundedLevel(TessLevelOuter, e0);
        gl_TessLevelOuter[1] = BoundedLevel(TessLevelOuter, e1);
        gl_TessLevelOuter[2] = BoundedLevel(TessLevelOuter, e2);
        gl_TessLevelInner[0] = BoundedLevel(TessLevelInner, max(e0, max(e1, e2)));
    }
}
