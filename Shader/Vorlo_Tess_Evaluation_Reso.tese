#version 450 core
// Reso program, tessellation evaluation stage: places the new vertices on the triangle, or, in sphere mode,
// on the sphere of radius 0.5 around the object's centre, so raising the levels rounds any shape.

layout(triangles, equal_spacing, ccw) in;

in VertexData {
    vec3 localPosition;
    vec3 localNormal;
    vec2 texCoord;
} te_in[];

out VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec2 texCoord;
} te_out;

uniform mat4 mvpMat;
uniform mat4 rotMat;
uniform mat4 nrmMat;
uniform int islight;
uniform int sphere;

const float SPHERE_RADIUS = 0.5;

void main()
{
    vec3 b = gl_TessCoord;
    vec3 p = b.x * te_in[0].localPosition + b.y * te_in[1].localPosition + b.z * te_in[2].localPosition;
    vec3 n = b.x * te_in[0].localNormal + b.y * te_in[1].localNormal + b.z * te_in[2].localNormal;
    // The centre itself has no direction and stays where it is.
    if (sphere == 1 && islight != 1 && dot(p, p) > 1e-12) {
        n = normalize(p);
        p = n * SPHERE_RADIUS;
    }
    vec4 world = islight == 1 ? vec4(p, 1.0) : rotMat * vec4(p, 1.0);
    gl_Position = mvpMat * world;
    te_out.worldPosition = world.xyz;
    te_out.normal = mat3(nrmMat) * n;
    te_out.texCoord = b.x * te_in[0].texCoord + b.y * te_in[1].texCoord + b.z * te_in[2].texCoord;
}
