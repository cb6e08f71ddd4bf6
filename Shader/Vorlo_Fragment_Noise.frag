#version 450 core
// Noise program, fragment stage: the noise image as grey levels.

in vec2 texCoord;

layout(binding = 0) uniform sampler2D noise;

out vec4 FragColor;

void main()
{
    float value = texture(noise, texCoord).r;
    FragColor = vec4(vec3(value), 1.0);
}
