#version 450 core
// Map program, fragment stage: the depth map as grey levels.

in vec2 texCoord;

layout(binding = 0) uniform sampler2D depthmap;

out vec4 FragColor;

void main()
{
    FragColor = vec4(vec3(texture(depthmap, texCoord).r), 1.0);
}
