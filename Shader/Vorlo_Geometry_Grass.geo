#version 450 core
// Grass program, geometry stage: emits each tessellated triangle as ground and grows one tapered, bent
// blade from its centroid along the surface normal. Height and bend come from the noise texture; when the
// wind moves the noise, the bend changes and the blades sway.

layout(triangles) in;
layout(triangle_strip, max_vertices = 8) out;   // 3 for the ground, 5 for the blade

in VertexData {
    vec3 worldPosition;
    vec3 normal;
    vec3 localPosition;
    float growBlades;
} gs_in[];

out FragmentData {
    vec3 normal;
    float tip;         // 0 at the ground and a blade's root, 1 at its tip
    float viewDepth;   // clip-space w, used by the fog
} gs_out;

layout(binding = 0) uniform sampler2D grassNoise;   // 512 x 512 values in [0, 1], repeating

uniform mat4 mvpMat;
uniform int islight;

const float MIN_HEIGHT = 0.03;     // object units; the shapes are 1 unit across
const float EXTRA_HEIGHT = 0.09;
const float ROOT_HALF_WIDTH = 0.008;
const float BEND = 1.3;            // tip displacement per unit of height at full noise
const vec3 WIND = vec3(0.94, 0.0, 0.34);

void EmitAt(vec3 position, vec3 normal, float tip)
{
    gl_Position = mvpMat * vec4(position, 1.0);
    gs_out.normal = normal;
    gs_out.tip = tip;
    gs_out.viewDepth = gl_Position.w;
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

void main()
{
    for (int i = 0; i < 3; ++i)
        EmitAt(gs_in[i].worldPosition, gs_in[i].normal, 0.0);
    EndPrimitive();

    vec3 up = gs_in[0].normal + gs_in[1].normal + gs_in[2].normal;
    if (islight == 1 || gs_in[0].growBlades < 0.5 || dot(up, up) < 1e-12)
        return;
    vec3 root = (gs_in[0].worldPosition + gs_in[1].worldPosition + gs_in[2].worldPosition) / 3.0;
    vec3 local = (gs_in[0].localPosition + gs_in[1].localPosition + gs_in[2].localPosition) / 3.0;
    EmitBlade(root, normalize(up), local);
}
