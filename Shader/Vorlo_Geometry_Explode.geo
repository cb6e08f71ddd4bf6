#version 450 core
// Explode program, geometry stage: pushes every triangle out along its face normal, so the surface flies
// apart into its faces; "explode" sets how far, as a share of the object's size.

layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} gs_in[];

out FragmentData {
    vec3 normal;
    vec2 texCoord;
    float viewDepth;   // clip-space w: the distance along the view direction, used by the fog
} gs_out;

uniform mat4 mvpMat;
uniform mat4 rotMat;
uniform float explode;   // 0 .. 2 on the panel
uniform int islight;

// At the slider's end (2) the faces have moved 0.3 of the object's size: the debris cloud is 1.6 times
// the object across and, from the start camera, still inside the window.
const float REACH_PER_UNIT = 0.15;

// The object's size: the shapes are one unit across before the model matrix scales them.
float ObjectSize()
{
    return max(length(rotMat[0].xyz), max(length(rotMat[1].xyz), length(rotMat[2].xyz)));
}

#include "Vorlo_Face_Normal.glsl"

void main()
{
    vec3 faceNormal = OutwardFaceNormal();
    float length2 = dot(faceNormal, faceNormal);
    vec3 offset = vec3(0.0);
    if (islight != 1 && length2 > 1e-12)
        offset = faceNormal * inversesqrt(length2) * (explode * REACH_PER_UNIT * ObjectSize());
    // A direction (w = 0) moves every corner by the same clip-space amount.
    vec4 clipOffset = mvpMat * vec4(offset, 0.0);
    for (int i = 0; i < 3; ++i) {
        vec3 n = gs_in[i].normal;
        gs_out.normal = dot(n, n) > 1e-12 ? n : faceNormal;
        gs_out.texCoord = gs_in[i].texCoord;
        gl_Position = gl_in[i].gl_Position + clipOffset;
        gs_out.viewDepth = gl_Position.w;
        EmitVertex();
    }
    EndPrimitive();
}
