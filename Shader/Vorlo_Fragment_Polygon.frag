// Polygon program, fragment stage: paints the whole shape in one colour (alpha blended by the caller's state).
#version 450 core

uniform vec4 uColor;

out vec4 fragColor;

void main()
{
    fragColor = uColor;
}
