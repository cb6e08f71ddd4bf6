#version 450 core
// Map program, vertex stage: places the unit quad in the lower-left corner of the window.

layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexCoord;

out vec2 texCoord;

void main()
{
    // The quad spans -0.5..0.5; scale it to a quarter of the window and move it into the corner.
    gl_Position = vec4(aPosition.xy * 0.5 - vec2(0.7, 0.7), 0.0, 1.0);
    texCoord = vec2(aTexCoord.x, 1.0 - aTexCoord.y);
}
