#version 450 core
// GrassFin program, tessellation control stage: passes the triangle on with the levels from the panel.

layout(vertices = 3) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} tc_in[];

out VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} tc_out[];

uniform float TessLevelInner;
uniform float TessLevelOuter;

void main()
{
    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;
    tc_out[gl_InvocationID].worldPosition = tc_in[gl_InvocationID].worldPosition;
    tc_out[gl_InvocationID].normal = tc_in[gl_InvocationID].normal;
    tc_out[gl_InvocationID].texCoord = tc_in[gl_InvocationID].texCoord;
    if (gl_InvocationID == 0) {
        gl_TessLevelInner[0] = max(TessLevelInner, 1.0);
        gl_TessLevelOuter[0] = max(TessLevelOuter, 1.0);
        gl_TessLevelOuter[1] = max(TessLevelOuter, 1.0);
        gl_TessLevelOuter[2] = max(TessLevelOuter, 1.0);
    }
}
