#version 450 core
// Shadow program, vertex stage: places the vertex for the current view and hands world-space data to the
// geometry stage, which places the shadow lookup.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 mvpMat;    // view-projection of this pass (with the world scale by 10); the marker's placement
uniform mat4 rotMat;    // model matrix
uniform mat4 nrmMat;    // transpose(inverse(model))
uniform mat4 LmodeMat;  // the light's view-projection, the one the shadow map was rendered with
uniform int fromLight;  // 1 when mvpMat is the light's own matrix: the shadow pass, or "Light Mode"
uniform int islight;    // 1 for the light marker, whose placement is all in mvpMat

uniform vec3 light;     // unit vector toward the light, for a light matrix without a position

out VertexData {
    vec3 worldPosition;
    vec3 normal;        // may be zero (the icosahedron has no vertex normals)
    vec3 toLight;       // toward the point the shadow map was seen from
    flat int seenFromLight;
} vs;

// The shadow map is a perspective view from the light's position. Lighting from that point, rather than
// along one fixed direction, makes "faces the light" mean exactly "was a front face in the shadow map",
// so the shading's terminator and the map's silhouettes agree. The position is the point the light's
// projection sends to infinity: clip (0, 0, 1, 0) maps back onto it.
vec3 ToLight(vec3 world)
{
    vec4 eye = inverse(LmodeMat) * vec4(0.0, 0.0, 1.0, 0.0);
    if (!(abs(eye.w) > 1e-6))
        return light;
    return eye.xyz / eye.w - world;
}

void main()
{
    vec4 local = vec4(aPosition, 1.0);
    vec4 world = islight == 1 ? local : rotMat * local;
    gl_Position = mvpMat * world;
    vs.worldPosition = world.xyz;
    vs.normal = mat3(nrmMat) * aNormal;
    vs.toLight = ToLight(world.xyz);
    // Drawn through the light's own matrix (the depth pass itself, or "Light Mode"), every fragment is the
    // one nearest the light, so there is nothing to test, and the map is not read while it is written.
    vs.seenFromLight = fromLight;
}
