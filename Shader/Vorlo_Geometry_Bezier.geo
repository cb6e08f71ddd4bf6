#version 450 core
// Bezier program, geometry stage: draws each four-point primitive as a cubic Bezier curve.

layout(lines_adjacency) in;
layout(line_strip, max_vertices = 33) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} gs_in[];

out FragmentData {
    vec3 normal;
    vec2 texCoord;
    float viewDepth;
} gs_out;

const int SEGMENTS = 32;

void main()
{
    for (int i = 0; i <= SEGMENTS; ++i) {
        float t = float(i) / float(SEGMENTS);
        float u = 1.0 - t;
        // Bernstein weights of the cubic curve, applied in clip space (a projective map keeps the curve).
        vec4 p = u * u * u * gl_in[0].gl_Position + 3.0 * u * u * t * gl_in[1].gl_Position
               + 3.0 * u * t * t * gl_in[2].gl_Position + t * t * t * gl_in[3].gl_Position;
        gs_out.normal = vec3(0.0);
        gs_out.texCoord = vec2(t, 0.0);
        gs_out.viewDepth = p.w;
        gl_Position = p;
        EmitVertex();
    }
    EndPrimitive();
}
