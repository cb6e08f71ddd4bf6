#version 450 core
// Grass program, tessellation evaluation stage: places the new ground vertices on the triangle and gives
// each a unit outward normal for its blade to grow along.

layout(triangles, equal_spacing, ccw) in;

in VertexData {
    vec3 localPosition;
    vec3 localNormal;
    vec2 texCoord;
} te_in[];

patch in float growBlades;

out VertexData {
    vec3 worldPosition;
    vec3 normal;          // unit length, world space
    vec3 localPosition;   // where the noise is looked up, so the pattern sticks to the object
    float growBlades;
} te_out;

uniform mat4 mvpMat;
uniform mat4 rotMat;
uniform mat4 nrmMat;
uniform int islight;

// The triangle's own normal, turned away from the object's centre (for meshes without normals).
vec3 FaceNormal()
{
    vec3 a = te_in[0].localPosition;
    vec3 b = te_in[1].localPosition;
    vec3 c = te_in[2].localPosition;
    vec3 face = cross(b - a, c - a);
    return dot(face, a + b + c) < 0.0 ? -face : face;
}

void main()
{
    vec3 b = gl_TessCoord;
    vec3 p = b.x * te_in[0].localPosition + b.y * te_in[1].localPosition + b.z * te_in[2].localPosition;
    vec3 n = b.x * te_in[0].localNormal + b.y * te_in[1].localNormal + b.z * te_in[2].localNormal;
    if (dot(n, n) < 1e-12)
        n = FaceNormal();
    vec4 world = islight == 1 ? vec4(p, 1.0) : rotMat * vec4(p, 1.0);
    vec3 worldNormal = mat3(nrmMat) * n;
    gl_Position = mvpMat * world;
    te_out.worldPosition = world.xyz;
    te_out.normal = dot(worldNormal, worldNormal) > 1e-12 ? normalize(worldNormal) : vec3(0.0);
    te_out.localPosition = p;
    te_out.growBlades = growBlades;
}
