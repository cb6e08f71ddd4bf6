#version 450 core
// Polygon program, vertex stage: places a 2D unit-shape vertex with one 3x3 window-to-NDC transform.

layout(location = 0) in vec2 position;

// Unit shape -> window pixels -> normalized device coordinates, in homogeneous 2D (x, y, 1).
uniform mat3 uModel_to_NDC;

void main()
{
    vec3 ndc = uModel_to_NDC * vec3(position, 1.0);
    // Every 2D shape lies on the z = 0 plane, so later shapes pass the LEQUAL depth test over earlier ones.
    gl_Position = vec4(ndc.xy, 0.0, 1.0);
}
