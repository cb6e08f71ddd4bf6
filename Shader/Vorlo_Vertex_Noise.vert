#version 450 core
// Noise program, vertex stage: places the 512 x 512 grid, either as a flat square or, when its heights
// have been written, as terrain, and hands the fragment stage what it needs to shade the relief.

layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 mvpMat;  // camera, the view's turn about x and (flat view) the magnification
uniform mat4 rotMat;  // the user's own turn of the terrain

out vec2 texCoord;
out vec3 surface;       // position after the user's turn, before the view's turn: the lighting frame
flat out int isTerrain;

void main()
{
    vec4 turned = rotMat * vec4(aPosition, 1.0);
    gl_Position = mvpMat * turned;
    surface = turned.xyz;
    texCoord = aTexCoord;
    // The flat view lays every vertex at z = 0; terrain heights always lie between 0.2 and 0.5.
    isTerrain = aPosition.z > 0.0 ? 1 : 0;
}
