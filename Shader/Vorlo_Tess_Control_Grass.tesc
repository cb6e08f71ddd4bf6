#version 450 core
// Grass program, tessellation control stage: the panel's levels set how finely the ground is divided (the
// geometry stage grows blades by each piece's area on screen), bounded by the patch's size on screen;
// patches outside the view are dropped and patches facing away from the eye keep their ground but grow no
// blades.

layout(vertices = 3) out;

in VertexData {
    vec3 localPosition;
    vec3 localNormal;
    vec2 texCoord;
} tc_in[];

out VertexData {
    vec3 localPosition;
    vec3 localNormal;
    vec2 texCoord;
} tc_out[];

patch out float growBlades;   // 1 when the patch may be seen from its grassy side

uniform float TessLevelInner;
uniform float TessLevelOuter;
uniform mat4 mvpMat;
uniform mat4 rotMat;
uniform mat4 nrmMat;
uniform int islight;

#include "Vorlo_View_Culling.glsl"

const float PIXELS_PER_BLADE = 7.0;         // denser than this only costs
const float BLADE_REACH = 0.15;             // the tallest blade, in object units
const float FACING_LIMIT = -0.2;            // a little past the silhouette blades still show

float BoundedLevel(float requested, float pixels)
{
    return clamp(pixels / PIXELS_PER_BLADE, 1.0, max(requested, 1.0));
}

// Bound on how far a blade's reach can move a corner across a clip plane (see the Reso control stage).
float ClipMargin()
{
    mat4 toClip = mvpMat * rotMat;
    float norm = sqrt(dot(toClip[0], toClip[0]) + dot(toClip[1], toClip[1]) + dot(toClip[2], toClip[2]));
    return 2.0 * BLADE_REACH * norm;
}

// The eye is the point the projection sends to infinity: clip (0, 0, 1, 0) maps back onto it.
vec3 EyePosition()
{
    vec4 eye = inverse(mvpMat) * vec4(0.0, 0.0, 1.0, 0.0);
    return eye.xyz / eye.w;
}

// Corner normals, or the face normal turned away from the centre where the mesh has none.
bool FacesEye()
{
    vec3 eye = EyePosition();
    vec3 corners[3] = vec3[3](tc_in[0].localPosition, tc_in[1].localPosition, tc_in[2].localPosition);
    vec3 face = cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (dot(face, corners[0] + corners[1] + corners[2]) < 0.0)
        face = -face;
    for (int i = 0; i < 3; ++i) {
        vec3 n = tc_in[i].localNormal;
        n = dot(n, n) > 1e-12 ? n : face;
        vec3 worldNormal = mat3(nrmMat) * n;
        vec3 toEye = eye - (rotMat * vec4(corners[i], 1.0)).xyz;
        if (dot(worldNormal, worldNormal) < 1e-12 || dot(toEye, toEye) < 1e-12)
            return true;
        if (dot(normalize(worldNormal), normalize(toEye)) > FACING_LIMIT)
            return true;
    }
    return false;
}

void main()
{
    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;
    tc_out[gl_InvocationID].localPosition = tc_in[gl_InvocationID].localPosition;
    tc_out[gl_InvocationID].localNormal = tc_in[gl_InvocationID].localNormal;
    tc_out[gl_InvocationID].texCoord = tc_in[gl_InvocationID].texCoord;
    if (gl_InvocationID != 0)
        return;

    vec4 p0 = gl_in[0].gl_Position;
    vec4 p1 = gl_in[1].gl_Position;
    vec4 p2 = gl_in[2].gl_Position;
    growBlades = 0.0;
    if (islight == 1) {
        gl_TessLevelOuter[0] = gl_TessLevelOuter[1] = gl_TessLevelOuter[2] = 1.0;
        gl_TessLevelInner[0] = 1.0;
    } else if (OutsideView(p0, p1, p2, ClipMargin())) {
        gl_TessLevelOuter[0] = gl_TessLevelOuter[1] = gl_TessLevelOuter[2] = 0.0;   // level 0 drops the patch
        gl_TessLevelInner[0] = 0.0;
    } else if (!FacesEye()) {
        // The ground still closes the surface; its blades would be hidden behind it.
        gl_TessLevelOuter[0] = gl_TessLevelOuter[1] = gl_TessLevelOuter[2] = 1.0;
        gl_TessLevelInner[0] = 1.0;
    } else {
        growBlades = 1.0;
        float e0 = EdgePixels(p1, p2);
        float e1 = EdgePixels(p2, p0);
        float e2 = EdgePixels(p0, p1);
        gl_TessLevelOuter[0] = BoundedLevel(TessLevelOuter, e0);
        gl_TessLevelOuter[1] = BoundedLevel(TessLevelOuter, e1);
        gl_TessLevelOuter[2] = BoundedLevel(TessLevelOuter, e2);
        gl_TessLevelInner[0] = BoundedLevel(TessLevelInner, max(e0, max(e1, e2)));
    }
}
