#version 450 core
// Track program, geometry stage: turns one rail piece (two points on the track's centre line) into the
// rails of a steel coaster: two square tubes at +/- "left", a spine tube below the centre along "final"
// (the banked downward vector) and a V-shaped cross tie from each rail down to the spine.
// Each piece is stretched a little along "front" so that neighbouring pieces, whose frames differ
// slightly, overlap instead of leaving gaps.

layout(lines) in;
layout(triangle_strip, max_vertices = 38) out;   // 3 tubes of 10 vertices, 2 tie strips of 4

in vec3 centre[];
in vec3 pieceFront[];   // the piece's frame, the same at both ends
in vec3 pieceFinal[];
in vec3 pieceLeft[];

out TrackData {
    vec3 worldPosition;
    vec3 normal;
    vec4 lightClip;   // the point in the light's clip space, for the shadow test
    vec3 toEye;       // for the highlight on the steel
    vec3 paint;
    float viewDepth;  // clip-space w, for the fog
} gs_out;

uniform mat4 mvpMat;
uniform mat4 LmodeMat;
uniform int depthPass;    // 1 while the final scene draws its shadow map
uniform vec3 eye;               // the eye of mvpMat, worked out once per draw
uniform int constantsPerPixel;  // 1: worked out again for every piece (what that would cost)
uniform int leanDepthPass;      // 1: the depth pass emits positions only (0: every output, as the colour pass)
uniform int depthFacesTowardLight;   // 1: the depth pass builds only the tubes' faces toward the light
vec3 front;   // unit direction of the piece
vec3 final;   // unit vector toward the rider's floor
vec3 left;    // across the track, half the gauge long

const float RAIL_HALF = 0.045;
const float SPINE_HALF = 0.07;
const float SPINE_DROP = 0.28;
const float TIE_HALF = 0.03;
const float OVERLAP = 0.02;
const vec3 RAIL_PAINT = vec3(0.85, 0.1, 0.06);
const vec3 SPINE_PAINT = vec3(0.9, 0.9, 0.92);

vec3 viewer;   // where the highlight is seen from

// The eye is the point that the view-projection sends to x = y = w = 0.
vec3 EyeOfView()
{
    mat3 rows = transpose(mat3(vec3(mvpMat[0][0], mvpMat[1][0], mvpMat[2][0]),
                               vec3(mvpMat[0][1], mvpMat[1][1], mvpMat[2][1]),
                               vec3(mvpMat[0][3], mvpMat[1][3], mvpMat[2][3])));
    return inverse(rows) * -vec3(mvpMat[3][0], mvpMat[3][1], mvpMat[3][3]);
}

void Emit(vec3 position, vec3 normal, vec3 paint)
{
    gl_Position = mvpMat * vec4(position, 1.0);
    if (depthPass == 1 && leanDepthPass == 1) {
        EmitVertex();   // the depth pass reads nothing but the position
        return;
    }
    gs_out.worldPosition = position;
    gs_out.normal = normal;
    gs_out.lightClip = LmodeMat * vec4(position, 1.0);
    gs_out.toEye = viewer - position;
    gs_out.paint = paint;
    gs_out.viewDepth = gl_Position.w;
    EmitVertex();
}

// A square tube from a to b around the axis, its faces facing side and down.
void Tube(vec3 a, vec3 b, vec3 side, vec3 down, float halfSize, vec3 paint)
{
    vec3 corners[4] = vec3[4](side + down, side - down, -side - down, -side + down);
    for (int k = 0; k <= 4; ++k) {
        vec3 corner = corners[k % 4];
        // Corner normals pointing straight out make the square tube shade like a round one.
        Emit(a + corner * halfSize, normalize(corner), paint);
        Emit(b + corner * halfSize, normalize(corner), paint);
    }
    EndPrimitive();
}

// For the depth map only the nearest surface counts: of a square tube's four faces, the two turned toward the
// light (an eye at `viewer`) hide the other two wherever they overlap, so the tube is the strip over those two.
// Only along the tube's outline can a texel whose centre the rasteriser gives to a far face go uncovered: a few
// shadow-edge pixels in a frame.
void TubeTowardLight(vec3 a, vec3 b, vec3 side, vec3 down, float halfSize)
{
    vec3 toLight = viewer - 0.5 * (a + b);
    vec3 lit = dot(side, toLight) > 0.0 ? side : -side;
    vec3 top = dot(down, toLight) > 0.0 ? down : -down;
    vec3 corners[3] = vec3[3](lit - top, lit + top, -lit + top);
    for (int k = 0; k < 3; ++k) {
        Emit(a + corners[k] * halfSize, vec3(0.0), vec3(0.0));
        Emit(b + corners[k] * halfSize, vec3(0.0), vec3(0.0));
    }
    EndPrimitive();
}

// A flat bar from a to b, as wide as a tie along the track.
void Tie(vec3 a, vec3 b, vec3 along)
{
    vec3 normal = normalize(cross(b - a, along));
    if (dot(normal, final) > 0.0)
        normal = -normal;
    Emit(a - along, normal, SPINE_PAINT);
    Emit(a + along, normal, SPINE_PAINT);
    Emit(b - along, normal, SPINE_PAINT);
    Emit(b + along, normal, SPINE_PAINT);
    EndPrimitive();
}

void main()
{
    front = pieceFront[0];
    final = pieceFinal[0];
    left = pieceLeft[0];
    bool facesTowardLight = depthPass == 1 && depthFacesTowardLight == 1;
    viewer = depthPass == 1 && !facesTowardLight ? vec3(0.0) : (constantsPerPixel == 1 ? EyeOfView() : eye);
    vec3 side = normalize(left);
    vec3 a = centre[0] - front * OVERLAP;
    vec3 b = centre[1] + front * OVERLAP;
    vec3 spine = final * SPINE_DROP;
    if (facesTowardLight) {
        TubeTowardLight(a + left, b + left, side, final, RAIL_HALF);
        TubeTowardLight(a - left, b - left, side, final, RAIL_HALF);
        TubeTowardLight(a + spine, b + spine, side, final, SPINE_HALF);
    } else {
        Tube(a + left, b + left, side, final, RAIL_HALF, RAIL_PAINT);
        Tube(a - left, b - left, side, final, RAIL_HALF, RAIL_PAINT);
        Tube(a + spine, b + spine, side, final, SPINE_HALF, SPINE_PAINT);
    }
    vec3 along = front * TIE_HALF;
    Tie(centre[0] + left, centre[0] + spine, along);
    Tie(centre[0] - left, centre[0] + spine, along);
}
