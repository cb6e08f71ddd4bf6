#version 450 core
// Track program, vertex stage: places the rail points.

layout(location = 0) in vec3 aPosition;

uniform mat4 mvpMat;

void main()
{
    gl_Position = mvpMat * vec4(aPosition, 1.0);
}
