// Shared by the Explode and Shadow geometry stages: the outward normal of the triangle being built.

// The face normal, turned to the outside: toward the vertex normals where the mesh has them, otherwise
// away from the object's centre (the winding of a mesh is not trusted).
vec3 OutwardFaceNormal()
{
    vec3 a = gs_in[0].worldPosition;
    vec3 b = gs_in[1].worldPosition;
    vec3 c = gs_in[2].worldPosition;
    vec3 faceNormal = cross(b - a, c - a);
    vec3 normalSum = gs_in[0].normal + gs_in[1].normal + gs_in[2].normal;
    vec3 centre = islight == 1 ? vec3(0.0) : rotMat[3].xyz;
    vec3 outside = dot(normalSum, normalSum) > 1e-12 ? normalSum : (a + b + c) / 3.0 - centre;
    return dot(faceNormal, outside) < 0.0 ? -faceNormal : faceNormal;
}
