#version 450 core
// Bezier program, geometry stage: draws each four-point primitive as the cubic Bezier curve with those
// four points as its control polygon.

layout(lines_adjacency) in;
layout(line_strip, max_vertices = 33) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} gs_in[];

out FragmentData {
    vec3 normal;
    float along;       // curve parameter, 0 at the first control point and 1 at the last
    float viewDepth;   // clip-space w, used by the fog
} gs_out;

const int SEGMENTS = 32;   // enough for the curves to look round at the scene's sizes

void main()
{
    for (int s = 0; s <= SEGMENTS; ++s) {
        float t = float(s) / float(SEGMENTS);
        float u = 1.0 - t;
        // Bernstein weights; they sum to 1, so blending clip positions is the projection of the world curve.
        vec4 w = vec4(u * u * u, 3.0 * u * u * t, 3.0 * u * t * t, t * t * t);
        gl_Position = w.x * gl_in[0].gl_Position + w.y * gl_in[1].gl_Position
                    + w.z * gl_in[2].gl_Position + w.w * gl_in[3].gl_Position;
        gs_out.normal = w.x * gs_in[0].normal + w.y * gs_in[1].normal
                      + w.z * gs_in[2].normal + w.w * gs_in[3].normal;
        gs_out.along = t;
        gs_out.viewDepth = gl_Position.w;
        EmitVertex();
    }
    EndPrimitive();
}
