#version 450 core
// Map program, vertex stage: puts the unit quad, as a square, into the lower-right corner of the
// 1000 x 800 window, in front of everything, so the scene stays visible beside it.

layout(location = 0) in vec3 aPosition;   // -0.5 .. 0.5 in x and y
layout(location = 2) in vec2 aTexCoord;

out vec2 texCoord;

// 240 pixels square, 20 pixels from the right and bottom edges, in normalised device coordinates.
const vec2 SIZE = vec2(240.0 / 500.0, 240.0 / 400.0);
const vec2 CENTRE = vec2(1.0 - 20.0 / 500.0, -1.0 + 20.0 / 400.0) + vec2(-0.5, 0.5) * SIZE;

void main()
{
    // Depth -1 (the nearest value) keeps the overlay above the scene under the LEQUAL depth test.
    gl_Position = vec4(CENTRE + aPosition.xy * SIZE, -1.0, 1.0);
    // The plane's texture v runs downward; the map's rows run upward.
    texCoord = vec2(aTexCoord.x, 1.0 - aTexCoord.y);
}
