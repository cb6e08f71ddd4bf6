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

// The ground's height at world (x, z) for the terrain noise there (0 to 1).
float GroundHeight(float x, float z, float noise);

// The ground point of every vertex of the grid (world units), in the mesh's vertex order. gridModel is the
// terrain object's model matrix, which lays the grid flat.
std::vector<Vec3> GroundPoints(const Mat4& gridModel, const Mesh& grid);
