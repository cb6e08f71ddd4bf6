#version 450 core
// GrassFin program, vertex stage: lays the unit terrain grid out under the whole roller-coaster park and
// raises its hills from the heights in the mesh; with "sea" the same grid becomes the flat water surface.
//
// The terrain's layout and ground below are computed on the CPU too (terrain_ground.cpp, for the water and
// the detail levels): every constant here has a twin of the same name there, and a unit test keeps them equal.
//
// The park (the track's ground plan plus a margin) is kept low and gently rolling so that no rail runs
// underground; around it the same noise is stretched into hills. The station gets a flat pad level with
// the bottom of its rails.

layout(location = 0) in vec3 aPosition;   // x, y in [-0.5, 0.5]; z = terrain noise / HEIGHT_SCALE
layout(location = 2) in vec2 aTexCoord;   // grid coordinates in [0, 1]

uniform mat4 mvpMat;
uniform mat4 rotMat;   // the grid's quarter turn about X that lays it flat
uniform int sea;

out VertexData {
    vec3 worldPosition;
    vec2 texCoord;
    float ground;   // terrain height here, also for the water surface (shore and culling)
} vs;

const float TERRAIN_SIZE = 120.0;                 // world units across; the track spans about 40 x 35
const vec2 TERRAIN_CENTRE = vec2(5.0, -3.5);      // the middle of the track's ground plan
const vec2 PARK_MIN = vec2(-17.0, -23.0);         // the track's ground plan with a margin
const vec2 PARK_MAX = vec2(27.0, 16.0);
const float PARK_BLEND = 12.0;                    // park to hills
const float GROUND_LEVEL = -1.35;                 // ground at the reference noise value
const float PARK_RELIEF = 0.8;                    // height per unit of noise in the park
const float HILL_RELIEF = 9.0;                    // and out in the hills
const float PARK_REFERENCE = 0.45;
const float HILL_REFERENCE = 0.42;
const float PARK_CEILING = -1.27;                 // the lowest rails sit at -1
const vec2 STATION_START = vec2(-7.0, -7.0);      // track points 0 and 1, the station
const vec2 STATION_END = vec2(-7.0, 3.5);
const float STATION_GROUND = -1.3;                // where the rails' spine rests
const float PAD_RADIUS = 2.0;
const float PAD_BLEND = 2.5;
const float WATER_LEVEL = -1.55;                  // WATER_LEVEL (terrain_ground.hpp)
const float HEIGHT_SCALE = 5.0;                   // TERRAIN_HEIGHT_SCALE (terrain_ground.hpp)

float DistanceOutsidePark(vec2 p)
{
    vec2 outside = max(max(PARK_MIN - p, p - PARK_MAX), 0.0);
    return length(outside);
}

float DistanceToStation(vec2 p)
{
    vec2 along = STATION_END - STATION_START;
    float t = clamp(dot(p - STATION_START, along) / dot(along, along), 0.0, 1.0);
    return length(p - (STATION_START + t * along));
}

float GroundHeight(vec2 p, float noise)
{
    float hills = smoothstep(0.0, PARK_BLEND, DistanceOutsidePark(p));
    float park = min(GROUND_LEVEL + PARK_RELIEF * (noise - PARK_REFERENCE), PARK_CEILING);
    float height = mix(park, GROUND_LEVEL + HILL_RELIEF * (noise - HILL_REFERENCE), hills);
    float pad = 1.0 - smoothstep(PAD_RADIUS, PAD_RADIUS + PAD_BLEND, DistanceToStation(p));
    return mix(height, STATION_GROUND, pad);
}

void main()
{
    // The quarter turn sends the mesh's +z downward: flip the height first so that hills rise.
    vec3 laid = (rotMat * vec4(aPosition.xy, -aPosition.z, 1.0)).xyz;
    vec2 plan = laid.xz * TERRAIN_SIZE + TERRAIN_CENTRE;
    float noise = laid.y * HEIGHT_SCALE;
    float ground = GroundHeight(plan, noise);
    vs.worldPosition = vec3(plan.x, sea == 1 ? WATER_LEVEL : ground, plan.y);
    vs.texCoord = aTexCoord;
    vs.ground = ground;
    gl_Position = mvpMat * vec4(vs.worldPosition, 1.0);
}
