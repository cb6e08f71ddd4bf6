// The GrassFin vertex stage's ground, step by step in single precision as the stage computes it: the park
// around the track kept low and gently rolling, the same noise stretched into hills around it, and a flat pad
// under the station.
#include "scenes/final/terrain_ground.hpp"

#include <algorithm>
#include <cmath>

namespace {
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

float DistanceOutsidePark(float x, float z) {
    const float outX = std::max(std::max(PARK_MIN_X - x, x - PARK_MAX_X), 0.0f);
    const float outZ = std::max(std::max(PARK_MIN_Z - z, z - PARK_MAX_Z), 0.0f);
    return std::sqrt(outX * outX + outZ * outZ);
}

float DistanceToStation(float x, float z) {
    const float alongX = STATION_END_X - STATION_START_X, alongZ = STATION_END_Z - STATION_START_Z;
    const float t = std::clamp(((x - STATION_START_X) * alongX + (z - STATION_START_Z) * alongZ) /
                                   (alongX * alongX + alongZ * alongZ),
                               0.0f, 1.0f);
    const float dx = x - (STATION_START_X + t * alongX), dz = z - (STATION_START_Z + t * alongZ);
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

float GroundHeight(float x, float z, float noise) {
    const float hills = SmoothStep(0.0f, PARK_BLEND, DistanceOutsidePark(x, z));
    const float park = std::min(GROUND_LEVEL + PARK_RELIEF * (noise - PARK_REFERENCE), PARK_CEILING);
    const float height = Mix(park, GROUND_LEVEL + HILL_RELIEF * (noise - HILL_REFERENCE), hills);
    const float pad = 1.0f - SmoothStep(PAD_RADIUS, PAD_RADIUS + PAD_BLEND, DistanceToStation(x, z));
    return Mix(height, STATION_GROUND, pad);
}

std::vector<Vec3> GroundPoints(const Mat4& gridModel, const Mesh& grid) {
    std::vector<Vec3> points;
    points.reserve(grid.vertices.size());
    for (const Vertex& v : grid.vertices) {
        // The quarter turn sends the mesh's +z downward: the stage flips the height first so that hills rise.
        const Vec4 laid = Multiply(gridModel, Vec4{v.position.x, v.position.y, -v.position.z, 1.0f});
        const float x = laid.x * TERRAIN_SIZE + TERRAIN_CENTRE_X;
        const float z = laid.z * TERRAIN_SIZE + TERRAIN_CENTRE_Z;
        points.push_back({x, GroundHeight(x, z, laid.y * TERRAIN_HEIGHT_SCALE), z});
    }
    return points;
}
