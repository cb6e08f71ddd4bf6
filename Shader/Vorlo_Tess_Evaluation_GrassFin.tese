#version 450 core
// GrassFin program, tessellation evaluation stage: places the new vertices on the flat terrain triangle.

layout(triangles, equal_spacing, ccw) in;

in VertexData {
    vec3 worldPosition;
    vec2 texCoord;
    float ground;
} te_in[];

out VertexData {
    vec3 worldPosition;
    vec2 texCoord;
    float ground;
    float growBlades;
} te_out;

patch in float growBlades;

uniform mat4 mvpMat;

void main()
{
    vec3 b = gl_TessCoord;
    te_out.worldPosition = b.x * te_in[0].worldPosition + b.y * te_in[1].worldPosition + b.z * te_in[2].worldPosition;
    te_out.texCoord = b.x * te_in[0].texCoord + b.y * te_in[1].texCoord + b.z * te_in[2].texCoord;
    te_out.ground = b.x * te_in[0].ground + b.y * te_in[1].ground + b.z * te_in[2].ground;
    te_out.growBlades = growBlades;
    gl_Position = mvpMat * vec4(te_out.worldPosition, 1.0);
}
