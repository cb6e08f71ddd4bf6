#version 450 core
// Noise program, vertex stage: places the noise grid.

layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 mvpMat;
uniform mat4 rotMat;

out vec2 texCoord;

void main()
{
    gl_Position = mvpMat * rotMat * vec4(aPosition, 1.0);
    texCoord = aTexCoord;
}
