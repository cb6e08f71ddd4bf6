#version 450 core
// Shadow program, vertex stage: places the vertex for the current view and, for the shadow test, in the
// light's clip space.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 mvpMat;    // view-projection of this pass (with the world scale by 10); the marker's placement
uniform mat4 rotMat;    // model matrix
uniform mat4 nrmMat;    // transpose(inverse(model))
uniform mat4 LmodeMat;  // the light's view-projection, the one the shadow map was rendered with
uniform int islight;    // 1 for the light marker, whose placement is all in mvpMat

out VertexData {
    vec3 worldPosition;
    vec3 normal;        // may be zero (the icosahedron has no vertex normals)
    vec4 lightClip;     // position in the light's clip space
    flat int seenFromLight;
} vs;

void main()
{
    vec4 local = vec4(aPosition, 1.0);
    vec4 world = islight == 1 ? local : rotMat * local;
    gl_Position = mvpMat * world;
    vs.worldPosition = world.xyz;
    vs.normal = mat3(nrmMat) * aNormal;
    vs.lightClip = LmodeMat * world;
    // Drawn through the light's own matrix (the depth pass itself, or "Light Mode"), every fragment is the
    // one nearest the light, so there is nothing to test, and the map is not read while it is written.
    vs.seenFromLight = mvpMat == LmodeMat ? 1 : 0;
}
