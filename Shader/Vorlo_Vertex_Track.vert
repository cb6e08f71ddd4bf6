#version 450 core
// Track program, vertex stage: hands the rail piece's end points on in world units, with the piece's frame;
// the geometry stage builds the rails around them. A batch of pieces carries each piece's frame in both of
// its vertices; a single piece may instead set the three as constant vertex attributes.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aFront;   // unit direction of the piece
layout(location = 2) in vec3 aFinal;   // unit vector toward the rider's floor
layout(location = 3) in vec3 aLeft;    // across the track, half the gauge long

out vec3 centre;
out vec3 pieceFront;
out vec3 pieceFinal;
out vec3 pieceLeft;

void main()
{
    centre = aPosition;
    pieceFront = aFront;
    pieceFinal = aFinal;
    pieceLeft = aLeft;
    gl_Position = vec4(aPosition, 1.0);
}
