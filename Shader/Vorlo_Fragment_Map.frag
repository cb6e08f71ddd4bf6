#version 450 core
// Map program, fragment stage: the shadow map's depth as grey levels, near black, far white.

in vec2 texCoord;

layout(binding = 0) uniform sampler2D depthmap;

out vec4 FragColor;

// A perspective depth map keeps nearly all its values just below 1; this power spreads them over the
// grey scale (a surface halfway to the far end of a typical light frustum lands near mid-grey).
const float CONTRAST = 48.0;

void main()
{
    float depth = texture(depthmap, texCoord).r;
    FragColor = vec4(vec3(pow(depth, CONTRAST)), 1.0);
}
