#version 450 core
// Default program, geometry stage: passes triangles through, replacing missing vertex normals by the
// triangle's own normal so shapes without normals are still lit.

layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} gs_in[];

out FragmentData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
    float viewDepth;   // clip-space w: the distance along the view direction, used by the fog
} gs_out;

void main()
{
    vec3 edgeA = gs_in[1].worldPosition - gs_in[0].worldPosition;
    vec3 edgeB = gs_in[2].worldPosition - gs_in[0].worldPosition;
    vec3 faceNormal = cross(edgeA, edgeB);
    for (int i = 0; i < 3; ++i) {
        vec3 n = gs_in[i].normal;
        gs_out.worldPosition = gs_in[i].worldPosition;
        gs_out.normal = dot(n, n) > 1e-12 ? n : faceNormal;
        gs_out.texCoord = gs_in[i].texCoord;
        gs_out.viewDepth = gl_in[i].gl_Position.w;
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
