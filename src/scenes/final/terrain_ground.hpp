// The terrain's ground on the CPU, laid out as the GrassFin program's vertex stage lays it: where each vertex of
// the grid lands in the world and how high the ground stands there. The water and the detail levels of the
// terrain passes are chosen from it before the draw.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/mesh.hpp"
#include "render/math.hpp"

// World (x, z) = the flat grid's (x, z) x TERRAIN_SIZE + TERRAIN_CENTRE.
constexpr float TERRAIN_SIZE = 120.0f;
constexpr float TERRAIN_CENTRE_X = 5.0f;
constexpr float TERRAIN_CENTRE_Z = -3.5f;
// The water's flat surface.
constexpr float WATER_LEVEL = -1.55f;
// The mesh holds the terrain noise divided by this; the vertex stage multiplies it back.
constexpr float TERRAIN_HEIGHT_SCALE = 5.0f;

// The ground's shape, twins of the vertex stage's constants of the same names.
constexpr float PARK_MIN_X = -17.0f, PARK_MIN_Z = -23.0f;  // the track's ground plan with a margin
constexpr float PARK_MAX_X = 27.0f, PARK_MAX_Z = 16.0f;
constexpr float PARK_BLEND = 12.0f;  // park to hills
constexpr float GROUND_LEVEL = -1.35f;
constexpr float PARK_RELIEF = 0.8f;
constexpr float HILL_RELIEF = 9.0f;
constexpr float PARK_REFERENCE = 0.45f;
constexpr float HILL_REFERENCE = 0.42f;
constexpr float PARK_CEILING = -1.27f;
constexpr float STATION_START_X = -7.0f, STATION_START_Z = -7.0f;  // track points 0 and 1
constexpr float STATION_END_X = -7.0f, STATION_END_Z = 3.5f;
constexpr float STATION_GROUND = -1.3f;
constexpr float PAD_RADIUS = 2.0f;
constexpr float PAD_BLEND = 2.5f;

// The ground's height at world (x, z) for the terrain noise there (0 to 1).
float GroundHeight(float x, float z, float noise);

// The ground point of every vertex of the grid (world units), in the mesh's vertex order. gridModel is the
// terrain object's model matrix, which lays the grid flat.
std::vector<Vec3> GroundPoints(const Mat4& gridModel, const Mesh& grid);
