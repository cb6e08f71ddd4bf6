#version 450 core
// Reso program, tessellation evaluation stage: interpolates the new vertices across the triangle.

layout(triangles, equal_spacing, ccw) in;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} te_in[];

out VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} te_out;

void main()
{
    vec3 b = gl_TessCoord;
    gl_Position = b.x * gl_in[0].gl_Position + b.y * gl_in[1].gl_Position + b.z * gl_in[2].gl_Position;
    te_out.worldPosition = b.x * te_in[0].worldPosition + b.y * te_in[1].worldPosition + b.z * te_in[2].worldPosition;
    te_out.normal = b.x * te_in[0].normal + b.y * te_in[1].normal + b.z * te_in[2].normal;
    te_out.texCoord = b.x * te_in[0].texCoord + b.y * te_in[1].texCoord + b.z * te_in[2].texCoord;
}
