// Which quads of the terrain grid can put anything on screen in a pass, as runs of the grid's index list.
//
// The software renderer pays for every patch it is handed, even one that the control stage then drops: each
// draw of the whole 512 x 512 grid costs 100 to 130 ms here before any shading. Most of the grid lies
// behind or beside the eye, so each pass hands over only the quads whose reach meets the camera's view.
// A quad left out could not have touched a pixel: the picture stays the same to the last bit.
#pragma once

#include <cstdint>
#include <vector>

#include "scenes/final/terrain_detail.hpp"
#include "geometry/mesh.hpp"
#include "render/math.hpp"

constexpr uint32_t INDICES_PER_QUAD = 6;  // two triangles

// The grass blades the GrassFin geometry stage grows (it holds the same numbers): a blade is BLADE_MIN_HEIGHT
// plus up to BLADE_EXTRA_HEIGHT tall, and leans with the wind by BLADE_CALM_LEAN plus up to BLADE_GUST_LEAN
// per unit of its height.
constexpr float BLADE_MIN_HEIGHT = 0.10f;
constexpr float BLADE_EXTRA_HEIGHT = 0.14f;
constexpr float BLADE_CALM_LEAN = 0.25f;
constexpr float BLADE_GUST_LEAN = 1.6f;
constexpr float BLADE_TALLEST = BLADE_MIN_HEIGHT + BLADE_EXTRA_HEIGHT;
constexpr float BLADE_WIDEST_LEAN = (BLADE_CALM_LEAN + BLADE_GUST_LEAN) * BLADE_TALLEST;

// What a quad of the grid can reach in a pass: its ground column between two heights, widened by a margin
// and, for a shadow caster, swept along the light's rays as far as its shadow can fall.
struct TerrainReach {
    float lowest = 0;
    float highest = 0;
    float margin = 0;
    Vec3 sweep;  // a caster at p shadows points up to p + sweep
};

// The ground with its grass blades, seen by the camera.
TerrainReach GroundReach();
// The flat water surface.
TerrainReach WaterReach();
// The ground as a shadow caster for a light shining along lightFront: a caster matters when its shadow can
// fall on something the camera sees.
TerrainReach ShadowCasterReach(Vec3 lightFront);
// A piece of the roller coaster as a shadow caster: it can cast from the top of the track onto the lowest ground.
TerrainReach CoasterCasterReach(Vec3 lightFront);

// One side of a view: a point p is inside when a . p + b >= 0.
struct ViewPlane {
    double ax, ay, az, b;
};
// The six sides of the clip volume -w <= x, y, z <= w of viewProjection, in world space.
std::vector<ViewPlane> ViewPlanes(const Mat4& viewProjection);

// Quads first ... last of one row of the grid; none when first > last.
struct QuadRun {
    int64_t first = 1;
    int64_t last = 0;
};

// For each row of quads, the run whose reach meets the view of viewProjection (world to clip space). gridModel
// is the terrain object's model matrix, which lays the grid flat.
std::vector<QuadRun> TerrainRowRuns(const Mat4& gridModel, const Mat4& viewProjection, const TerrainReach& reach,
                                    uint32_t quadsPerSide);

// Each row's run as a run of the index list of a quadsPerSide x quadsPerSide grid with two triangles per quad;
// runs that follow on from one another are joined.
std::vector<IndexSpan> ViewSpans(const std::vector<QuadRun>& view, uint32_t quadsPerSide);

// The grid's quads, row by row, whose reach meets the view of viewProjection (world to clip space), as runs of
// the index list of a quadsPerSide x quadsPerSide grid with two triangles per quad. gridModel is the terrain
// object's model matrix, which lays the grid flat.
std::vector<IndexSpan> TerrainSpansInView(const Mat4& gridModel, const Mat4& viewProjection, const TerrainReach& reach,
                                          uint32_t quadsPerSide);

// For each row of quads of the grid whose vertices stand on `ground` (world units, row-major), the runs of
// quads with a corner at or below the water's surface: the only quads that can be wet. The water pass drops
// every patch whose three corners stand above the water; a quad whose four corners do draws nothing.
std::vector<std::vector<QuadRun>> WetQuadRuns(const std::vector<Vec3>& ground, uint32_t quadsPerSide);

// The quads of each row's view run that can be wet, as runs of the grid's index list.
std::vector<IndexSpan> WaterSpans(const std::vector<QuadRun>& view, const std::vector<std::vector<QuadRun>>& wet,
                                  uint32_t quadsPerSide);

// The ground at its detail levels: the quads in view of every full-detail block as runs of the grid's own index
// list, and every other block that has a quad in view whole, from its triangles placed at coarseFirst in the
// same index buffer.
std::vector<IndexSpan> DetailSpans(const std::vector<QuadRun>& view, const TerrainDetail& detail, uint32_t coarseFirst);

// The water at the ground's detail levels: the quads of each row's view run that can be wet, from the grid's own
// index list in full-detail blocks, and every other block with such a quad whole, from the same triangles as the
// ground's block (placed at coarseFirst), so the water's edges between levels join as the ground's do.
std::vector<IndexSpan> WaterDetailSpans(const std::vector<QuadRun>& view, const std::vector<std::vector<QuadRun>>& wet,
                                        const TerrainDetail& detail, uint32_t coarseFirst);
