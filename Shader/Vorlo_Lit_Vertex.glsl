// Shared vertex stage of the lit programs (Default, Bezier, Explode, Shrink): places the vertex and hands
// world-space data to the geometry stage.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in mat4 aModel;          // per copy, when "instanced" is 1 (locations 3 to 6)
layout(location = 7) in mat4 aNormalMatrix;   // per copy, when "instanced" is 1 (locations 7 to 10)

uniform mat4 mvpMat;   // view-projection (with the world scale by 10); the marker's whole placement
uniform mat4 rotMat;   // model matrix
uniform mat4 nrmMat;   // transpose(inverse(model))
uniform int islight;   // 1 for the light marker, whose model matrix is all zeros
uniform int instanced; // 1 when many copies are drawn at once, each with its own two matrices

out VertexData {
    vec3 worldPosition;
    vec3 normal;        // may be zero (the icosahedron has no vertex normals)
    vec2 texCoord;
} vs;

void main()
{
    vec4 local = vec4(aPosition, 1.0);
    mat4 model = instanced == 1 ? aModel : rotMat;
    mat4 normalMatrix = instanced == 1 ? aNormalMatrix : nrmMat;
    vec4 world = islight == 1 ? local : model * local;
    gl_Position = mvpMat * world;
    vs.worldPosition = world.xyz;
    vs.normal = mat3(normalMatrix) * aNormal;
    vs.texCoord = aTexCoord;
}
