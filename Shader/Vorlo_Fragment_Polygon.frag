#version 450 core
// Polygon program, fragment stage: paints the whole shape in one colour (alpha blended by the caller's state).

uniform vec4 uColor;

out vec4 fragColor;

void main()
{
    fragColor = uColor;
}
