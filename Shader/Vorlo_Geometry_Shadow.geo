#version 450 core
// Shadow program, geometry stage: passes triangles through, replacing missing vertex normals by the
// triangle's own normal, and marks triangles that face away from the light: the shadow map holds their
// own depth, so the fragment stage shades them by their normal and does not look them up.

layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec3 toLight;
    flat int seenFromLight;
} gs_in[];

out FragmentData {
    vec3 normal;
    vec3 toLight;
    vec4 lightClip;        // position in the light's clip space
    flat int seenFromLight;
    flat int turnedAway;   // the triangle itself faces away from the light
} gs_out;

uniform mat4 LmodeMat;
uniform mat4 rotMat;
uniform int islight;

#include "Vorlo_Face_Normal.glsl"

void main()
{
    vec3 faceNormal = OutwardFaceNormal();
    // Smoothed normals can still face the light on a triangle that no longer does (near the terminator);
    // the triangle's own orientation is what the shadow pass saw.
    vec3 toLightAtCentre = gs_in[0].toLight + gs_in[1].toLight + gs_in[2].toLight;
    int turnedAway = dot(faceNormal, toLightAtCentre) < 0.0 ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        vec3 n = gs_in[i].normal;
        gs_out.normal = dot(n, n) > 1e-12 ? n : faceNormal;
        gs_out.toLight = gs_in[i].toLight;
        gs_out.lightClip = LmodeMat * vec4(gs_in[i].worldPosition, 1.0);
        gs_out.seenFromLight = gs_in[i].seenFromLight;
        gs_out.turnedAway = turnedAway;
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
