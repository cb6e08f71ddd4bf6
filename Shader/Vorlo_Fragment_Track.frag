#version 450 core
// Track program, fragment stage: steel-grey rails.

out vec4 FragColor;

void main()
{
    FragColor = vec4(0.75, 0.75, 0.8, 1.0);
}
