// Which quads of the terrain grid can put anything on screen in a pass, as runs of the grid's index list.
//
// The software renderer pays for every patch it is handed, even one that the control stage then drops: each
// draw of the whole 512 x 512 grid costs 100 to 130 ms here before any shading. Most of the grid lies
// behind or beside the eye, so each pass hands over only the quads whose reach meets the camera's view.
// A quad left out could not have touched a pixel: the picture stays the same to the last bit.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/mesh.hpp"
#include "render/math.hpp"

constexpr uint32_t INDICES_PER_QUAD = 6;  // two triangles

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

// The grid's quads, row by row, whose reach meets the view of viewProjection (world to clip space), as runs of
// the index list of a quadsPerSide x quadsPerSide grid with two triangles per quad. gridModel is the terrain
// object's model matrix, which lays the grid flat.
std::vector<IndexSpan> TerrainSpansInView(const Mat4& gridModel, const Mat4& viewProjection, const TerrainReach& reach,
                                          uint32_t quadsPerSide);
