#version 450 core
// Grass program, geometry stage: emits each tessellated triangle as ground and grows tapered, bent blades
// on it along the surface normal. How many depends on the triangle's area on screen: a large triangle (the
// lowest tessellation levels) carries a small lawn, a tiny one (high levels) a single blade, so the density
// on screen stays about the same at every level. Height and bend come from the noise texture; when the
// wind moves the noise, the bend changes and the blades sway.

// The output is bounded: eight invocations per triangle, each emitting at most BLADES_PER_INVOCATION blades
// of 5 vertices (the first also the 3 ground vertices), 8 floats per vertex: 128 x 8 = 1024 floats, the
// least every driver allows. Invocations with no blades to grow end at once.
layout(triangles, invocations = 8) in;
layout(triangle_strip, max_vertices = 128) out;

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec3 localPosition;
    float growBlades;
} gs_in[];

out FragmentData {
    vec3 normal;
    float tip;         // 0 at the ground and a blade's root, 1 at its tip
} gs_out;

layout(binding = 0) uniform sampler2D grassNoise;   // 512 x 512 values in [0, 1], repeating

uniform mat4 mvpMat;
uniform int islight;

const float MIN_HEIGHT = 0.03;     // object units; the shapes are 1 unit across
const float EXTRA_HEIGHT = 0.09;
const float ROOT_HALF_WIDTH = 0.008;
const float BEND = 1.3;            // tip displacement per unit of height at full noise
const vec3 WIND = vec3(0.94, 0.0, 0.34);

const int BLADES_PER_INVOCATION = 25;
const int MAX_BLADES = 8 * BLADES_PER_INVOCATION;   // the invocation count above
const float PIXELS_PER_BLADE = 250.0;               // screen area of ground per blade
const vec2 HALF_VIEWPORT = vec2(500.0, 400.0);      // WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2 (core/input.hpp)

void EmitAt(vec3 position, vec3 normal, float tip)
{
    gl_Position = mvpMat * vec4(position, 1.0);
    gs_out.normal = normal;
    gs_out.tip = tip;
    EmitVertex();
}

// Noise coordinates from the object-space position: every face of every shape gets a 2D pattern that
// is continuous across edges.
vec2 NoiseCoord(vec3 p)
{
    return vec2(p.x + 0.5 * p.z, p.y - 0.5 * p.z) + 0.5;
}

// A stable pseudo-random angle per blade, so the blades do not all face the same way.
float BladeTurn(vec3 p)
{
    return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453) * 6.28318;
}

void EmitBlade(vec3 root, vec3 up, vec3 local)
{
    vec2 uv = NoiseCoord(local);
    float height = MIN_HEIGHT + EXTRA_HEIGHT * textureLod(grassNoise, uv, 0.0).r;
    float sway = textureLod(grassNoise, uv * 0.5 + vec2(0.31, 0.67), 0.0).r - 0.5;

    vec3 helper = abs(up.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 tangent = normalize(cross(up, helper));
    vec3 bitangent = cross(up, tangent);
    float turn = BladeTurn(local);
    vec3 side = cos(turn) * tangent + sin(turn) * bitangent;

    // The wind bends blades along the surface; where it blows straight into it, along the blade's face.
    vec3 along = WIND - up * dot(WIND, up);
    vec3 bendDirection = dot(along, along) > 1e-4 ? normalize(along) : cross(up, side);
    vec3 bend = bendDirection * (sway * BEND * height);

    // A quadratic curve: the middle takes a quarter of the bend, the tip all of it.
    vec3 middle = root + up * (0.55 * height) + 0.25 * bend;
    vec3 tip = root + up * height + bend;
    EmitAt(root - side * ROOT_HALF_WIDTH, up, 0.0);
    EmitAt(root + side * ROOT_HALF_WIDTH, up, 0.0);
    EmitAt(middle - side * (0.6 * ROOT_HALF_WIDTH), up, 0.55);
    EmitAt(middle + side * (0.6 * ROOT_HALF_WIDTH), up, 0.55);
    EmitAt(tip, up, 1.0);
    EndPrimitive();
}

// Screen area of the triangle in pixels; a corner behind the eye gives no sensible area.
float ScreenArea()
{
    vec4 a = gl_in[0].gl_Position;
    vec4 b = gl_in[1].gl_Position;
    vec4 c = gl_in[2].gl_Position;
    if (a.w <= 1e-4 || b.w <= 1e-4 || c.w <= 1e-4)
        return 0.0;
    vec2 pa = a.xy / a.w * HALF_VIEWPORT;
    vec2 pb = b.xy / b.w * HALF_VIEWPORT;
    vec2 pc = c.xy / c.w * HALF_VIEWPORT;
    vec2 ab = pb - pa;
    vec2 ac = pc - pa;
    return 0.5 * abs(ab.x * ac.y - ab.y * ac.x);
}

// Where blade k stands, as barycentric weights: a 2D low-discrepancy sequence (spread evenly for any
// count), shifted per triangle so neighbouring triangles do not repeat one pattern, folded into the
// triangle. Blade 0 of an unshifted sequence would sit on a corner, shared with the next triangle.
vec3 BladeWeights(int k, float shift)
{
    vec2 r = fract(vec2(shift, shift * 1.618034) + float(k) * vec2(0.7548776662, 0.5698402910));
    if (r.x + r.y > 1.0)
        r = 1.0 - r;
    return vec3(1.0 - r.x - r.y, r.x, r.y);
}

void main()
{
    if (gl_InvocationID == 0) {
        for (int i = 0; i < 3; ++i)
            EmitAt(gs_in[i].worldPosition, gs_in[i].normal, 0.0);
        EndPrimitive();
    }

    if (islight == 1 || gs_in[0].growBlades < 0.5)
        return;
    int blades = clamp(int(ScreenArea() / PIXELS_PER_BLADE + 0.5), 1, MAX_BLADES);
    int first = gl_InvocationID * BLADES_PER_INVOCATION;
    int last = min(blades, first + BLADES_PER_INVOCATION);
    if (first >= last)
        return;
    vec3 centre = (gs_in[0].localPosition + gs_in[1].localPosition + gs_in[2].localPosition) / 3.0;
    float shift = BladeTurn(centre) / 6.28318;
    for (int k = first; k < last; ++k) {
        vec3 w = blades == 1 ? vec3(1.0 / 3.0) : BladeWeights(k, shift);
        vec3 up = w.x * gs_in[0].normal + w.y * gs_in[1].normal + w.z * gs_in[2].normal;
        if (dot(up, up) < 1e-12)
            continue;
        vec3 root = w.x * gs_in[0].worldPosition + w.y * gs_in[1].worldPosition + w.z * gs_in[2].worldPosition;
        vec3 local = w.x * gs_in[0].localPosition + w.y * gs_in[1].localPosition + w.z * gs_in[2].localPosition;
        EmitBlade(root, normalize(up), local);
    }
}
