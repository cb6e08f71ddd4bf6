#version 450 core
// Reso program, geometry stage: shrinks every tessellated triangle toward its middlePoint by "uShrink", so
// the pattern the tessellator made is visible as separate tiles.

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
    float viewDepth;   // clip-space w, used by the fog
} gs_out;

uniform float uShrink;
uniform int islight;

void main()
{
    // Shrinking in clip space equals shrinking in world space (an affine combination of the corners).
    vec4 middlePoint = (gl_in[0].gl_Position + gl_in[1].gl_Position + gl_in[2].gl_Position) / 3.0;
    float size = islight == 1 ? 1.0 : clamp(uShrink, 0.0, 1.0);
    vec3 faceNormal = cross(gs_in[1].worldPosition - gs_in[0].worldPosition,
                            gs_in[2].worldPosition - gs_in[0].worldPosition);
    for (int i = 0; i < 3; ++i) {
        vec3 n = gs_in[i].normal;
        gs_out.normal = dot(n, n) > 1e-12 ? n : faceNormal;
        gs_out.texCoord = gs_in[i].texCoord;
        gl_Position = mix(middlePoint, gl_in[i].gl_Position, size);
        gs_out.viewDepth = gl_Position.w;
        EmitVertex();
    }
    EndPrimitive();
}
