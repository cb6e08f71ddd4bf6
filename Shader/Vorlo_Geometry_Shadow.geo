#version 450 core
// Shadow program, geometry stage: passes triangles through, replacing missing vertex normals by the
// triangle's own normal so shapes without normals are still lit.

layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec4 lightClip;
    flat int seenFromLight;
} gs_in[];

out FragmentData {
    vec3 normal;
    vec4 lightClip;
    flat int seenFromLight;
} gs_out;

void main()
{
    vec3 edgeA = gs_in[1].worldPosition - gs_in[0].worldPosition;
    vec3 edgeB = gs_in[2].worldPosition - gs_in[0].worldPosition;
    vec3 faceNormal = cross(edgeA, edgeB);
    for (int i = 0; i < 3; ++i) {
        vec3 n = gs_in[i].normal;
        gs_out.normal = dot(n, n) > 1e-12 ? n : faceNormal;
        gs_out.lightClip = gs_in[i].lightClip;
        gs_out.seenFromLight = gs_in[i].seenFromLight;
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
