// Detail by distance for the terrain grid: square blocks of quads, each drawn with every grid vertex near the
// eye and with every 2nd, 4th, 8th or 16th vertex farther out. A coarse block keeps the grid's own vertices,
// so its heights are those of the grid; where two levels meet, the finer block joins its edge to the coarser
// one's vertices, so the surface has no crack, in the picture or in the shadow map.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/mesh.hpp"
#include "geometry/mesh_library.hpp"
#include "render/math.hpp"

constexpr uint32_t GRID_VERTICES_PER_SIDE = IMAGE_SIZE;
constexpr uint32_t GRID_QUADS_PER_SIDE = GRID_VERTICES_PER_SIDE - 1;
constexpr uint32_t BLOCK_QUADS = 16;  // the last block of each row and column has 15
constexpr uint32_t BLOCKS_PER_SIDE = (GRID_QUADS_PER_SIDE + BLOCK_QUADS - 1) / BLOCK_QUADS;
constexpr int32_t COARSEST_LEVEL = 4;  // every 16th vertex: a block of one quad

// The quads [firstRow, endRow) x [firstColumn, endColumn) of block (blockRow, blockColumn).
struct GridBlock {
    uint32_t firstRow, endRow, firstColumn, endColumn;
};
GridBlock BlockAt(uint32_t blockRow, uint32_t blockColumn);

// Level 0 nearer than fullDetailDistance, then one level more each time the distance doubles.
int32_t DetailLevelAt(float distance, float fullDetailDistance);

// Block b's triangles (b = blockRow x BLOCKS_PER_SIDE + blockColumn) at levels[b], as vertex indices of the
// grid wound as the grid's own triangles. Each side takes the vertices of the coarser of the block and its
// neighbour there; a block whose neighbours are all as fine or finer is the regular grid at its step (at
// level 0 the grid's own triangles, in the grid's own order).
void AppendBlockTriangles(uint32_t blockRow, uint32_t blockColumn, const std::vector<int32_t>& levels,
                          std::vector<uint32_t>& indices);

// True when block b is drawn with the grid's own triangles: level 0 with no coarser neighbour.
bool IsFullDetailBlock(uint32_t blockRow, uint32_t blockColumn, const std::vector<int32_t>& levels);

// The blocks' levels for an eye, and the triangles of every block that is not at full detail, one block after
// the other.
class TerrainDetail {
public:
    // The ground point of every grid vertex (world units): each block's distance is measured to the box
    // around its points.
    void SetGround(const std::vector<Vec3>& points);
    // Levels for an eye at `eye` (world units); true when they, and so the triangles, changed.
    bool Update(Vec3 eye, float fullDetailDistance);
    // Every block at full detail (the whole grid's own triangles); true when that is a change.
    bool SetFullDetail();

    const std::vector<int32_t>& Levels() const { return levels; }
    const std::vector<uint32_t>& CoarseIndices() const { return coarseIndices; }
    // Where block b's triangles lie in CoarseIndices(); count 0 for a block at full detail.
    IndexSpan CoarseSpan(uint32_t block) const { return coarseSpans[block]; }

private:
    void BuildTriangles();

    std::vector<Vec3> boxLow = std::vector<Vec3>(BLOCKS_PER_SIDE * BLOCKS_PER_SIDE);
    std::vector<Vec3> boxHigh = std::vector<Vec3>(BLOCKS_PER_SIDE * BLOCKS_PER_SIDE);
    std::vector<int32_t> levels = std::vector<int32_t>(BLOCKS_PER_SIDE * BLOCKS_PER_SIDE, 0);
    std::vector<uint32_t> coarseIndices;
    std::vector<IndexSpan> coarseSpans = std::vector<IndexSpan>(BLOCKS_PER_SIDE * BLOCKS_PER_SIDE, IndexSpan{0, 0});
};
