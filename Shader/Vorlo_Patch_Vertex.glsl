// Shared vertex stage of the tessellated Model programs (Grass, Reso): hands object-space data to the
// tessellation stages.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 mvpMat;   // view-projection (with the world scale by 10); the marker's whole placement
uniform mat4 rotMat;   // model matrix
uniform int islight;   // 1 for the light marker, whose model matrix is all zeros

// The surface is reshaped in object space after tessellation, so the untransformed data go on.
out VertexData {
    vec3 localPosition;
    vec3 localNormal;   // may be zero (the icosahedron has no vertex normals)
    vec2 texCoord;
} vs;

void main()
{
    vec4 local = vec4(aPosition, 1.0);
    // The clip position only sizes and culls the patch in the control stage.
    gl_Position = mvpMat * (islight == 1 ? local : rotMat * local);
    vs.localPosition = aPosition;
    vs.localNormal = aNormal;
    vs.texCoord = aTexCoord;
}
