#version 450 core
// Track program, vertex stage: hands the rail piece's end points on in world units; the geometry stage
// builds the rails around them.

layout(location = 0) in vec3 aPosition;

out vec3 centre;

void main()
{
    centre = aPosition;
    gl_Position = vec4(aPosition, 1.0);
}
