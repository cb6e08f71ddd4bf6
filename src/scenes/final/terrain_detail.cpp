// Blocks, their levels and their triangles. A block at step s (2 to the power of its level) keeps the grid
// lines s apart, plus its own last line where s does not divide the block. Where its neighbour on a side is
// coarser, the quads along that side are replaced by a strip that zips the block's next inner line to the
// neighbour's vertices on the shared edge; two such strips meet on the diagonal of their common corner quad.
//
// Contents: blocks and levels -- one block's triangles -- TerrainDetail
#include "scenes/final/terrain_detail.hpp"

#include <algorithm>
#include <cmath>

namespace {
uint32_t VertexAt(uint32_t row, uint32_t column) { return row * GRID_VERTICES_PER_SIDE + column; }

// The grid lines first, first + step, ... below last, then last.
std::vector<uint32_t> Lines(uint32_t first, uint32_t last, uint32_t step) {
    std::vector<uint32_t> lines;
    for (uint32_t line = first; line < last; line += step) lines.push_back(line);
    lines.push_back(last);
    return lines;
}

int32_t LevelOr(const std::vector<int32_t>& levels, int64_t blockRow, int64_t blockColumn, int32_t outside) {
    if (blockRow < 0 || blockColumn < 0 || blockRow >= BLOCKS_PER_SIDE || blockColumn >= BLOCKS_PER_SIDE)
        return outside;
    return levels[static_cast<size_t>(blockRow * BLOCKS_PER_SIDE + blockColumn)];
}

// A block's four sides, in the order of the arrays that hold a value per side.
enum class Side { Top, Bottom, Left, Right };
constexpr size_t At(Side side) { return static_cast<size_t>(side); }

// A vertex as (row, column) of the grid.
struct GridPoint {
    uint32_t row, column;
};

// Appends triangle abc wound as the grid's own triangles: counter-clockwise with column as x and row as y.
void AppendTriangle(GridPoint a, GridPoint b, GridPoint c, std::vector<uint32_t>& indices) {
    const int64_t cross = (int64_t(b.column) - a.column) * (int64_t(c.row) - a.row) -
                          (int64_t(b.row) - a.row) * (int64_t(c.column) - a.column);
    if (cross == 0) return;
    if (cross < 0) std::swap(b, c);
    indices.push_back(VertexAt(a.row, a.column));
    indices.push_back(VertexAt(b.row, b.column));
    indices.push_back(VertexAt(c.row, c.column));
}

// The quad between lines rows[i], rows[i + 1] and columns[j], columns[j + 1], split as the grid splits its own.
void AppendQuad(uint32_t top, uint32_t bottom, uint32_t left, uint32_t right, std::vector<uint32_t>& indices) {
    const uint32_t k00 = VertexAt(top, left), k01 = VertexAt(top, right);
    const uint32_t k11 = VertexAt(bottom, right), k10 = VertexAt(bottom, left);
    indices.insert(indices.end(), {k00, k01, k11, k11, k10, k00});
}

// The strip between the outer polyline (on the block's edge) and the inner one, both ordered along the side:
// each step moves along whichever line's next vertex comes first.
void Zip(const std::vector<GridPoint>& outer, const std::vector<GridPoint>& inner, bool alongColumns,
         std::vector<uint32_t>& indices) {
    auto at = [alongColumns](GridPoint p) { return alongColumns ? p.column : p.row; };
    size_t i = 0, j = 0;
    while (i + 1 < outer.size() || j + 1 < inner.size()) {
        const bool moveOuter = j + 1 == inner.size() || (i + 1 < outer.size() && at(outer[i + 1]) <= at(inner[j + 1]));
        if (moveOuter) {
            AppendTriangle(outer[i], outer[i + 1], inner[j], indices);
            ++i;
        } else {
            AppendTriangle(outer[i], inner[j + 1], inner[j], indices);
            ++j;
        }
    }
}

// The lines of `lines` from first to last, inclusive.
std::vector<uint32_t> Between(const std::vector<uint32_t>& lines, uint32_t first, uint32_t last) {
    std::vector<uint32_t> kept;
    for (uint32_t line : lines)
        if (line >= first && line <= last) kept.push_back(line);
    return kept;
}
}  // namespace

// ---- blocks and levels -------------------------------------------------------------------------

GridBlock BlockAt(uint32_t blockRow, uint32_t blockColumn) {
    return {blockRow * BLOCK_QUADS, std::min((blockRow + 1) * BLOCK_QUADS, GRID_QUADS_PER_SIDE),
            blockColumn * BLOCK_QUADS, std::min((blockColumn + 1) * BLOCK_QUADS, GRID_QUADS_PER_SIDE)};
}

int32_t DetailLevelAt(float distance, float fullDetailDistance) {
    if (!(distance >= fullDetailDistance)) return 0;  // NaN too
    const int32_t level = 1 + static_cast<int32_t>(std::floor(std::log2(distance / fullDetailDistance)));
    return std::min(level, COARSEST_LEVEL);
}

bool IsFullDetailBlock(uint32_t blockRow, uint32_t blockColumn, const std::vector<int32_t>& levels) {
    const int64_t r = blockRow, c = blockColumn;
    return levels[blockRow * BLOCKS_PER_SIDE + blockColumn] == 0 && LevelOr(levels, r - 1, c, 0) == 0 &&
           LevelOr(levels, r + 1, c, 0) == 0 && LevelOr(levels, r, c - 1, 0) == 0 && LevelOr(levels, r, c + 1, 0) == 0;
}

// ---- one block's triangles -----------------------------------------------------------------------

void AppendBlockTriangles(uint32_t blockRow, uint32_t blockColumn, const std::vector<int32_t>& levels,
                          std::vector<uint32_t>& indices) {
    const GridBlock block = BlockAt(blockRow, blockColumn);
    const int32_t level = levels[blockRow * BLOCKS_PER_SIDE + blockColumn];
    const int64_t r = blockRow, c = blockColumn;
    const int32_t sideLevel[4] = {std::max(level, LevelOr(levels, r - 1, c, level)),
                                  std::max(level, LevelOr(levels, r + 1, c, level)),
                                  std::max(level, LevelOr(levels, r, c - 1, level)),
                                  std::max(level, LevelOr(levels, r, c + 1, level))};
    bool stitched[4];
    for (int side = 0; side < 4; ++side) stitched[side] = sideLevel[side] > level;

    const uint32_t step = 1u << level;
    const std::vector<uint32_t> rows = Lines(block.firstRow, block.endRow, step);
    const std::vector<uint32_t> columns = Lines(block.firstColumn, block.endColumn, step);
    // The inner region, regular at the block's step, stops one line short of each stitched side.
    const uint32_t top = stitched[At(Side::Top)] ? rows[1] : rows.front();
    const uint32_t bottom = stitched[At(Side::Bottom)] ? rows[rows.size() - 2] : rows.back();
    const uint32_t left = stitched[At(Side::Left)] ? columns[1] : columns.front();
    const uint32_t right = stitched[At(Side::Right)] ? columns[columns.size() - 2] : columns.back();
    const std::vector<uint32_t> innerRows = Between(rows, top, bottom);
    const std::vector<uint32_t> innerColumns = Between(columns, left, right);
    for (size_t i = 0; i + 1 < innerRows.size(); ++i)
        for (size_t j = 0; j + 1 < innerColumns.size(); ++j)
            AppendQuad(innerRows[i], innerRows[i + 1], innerColumns[j], innerColumns[j + 1], indices);

    for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
        if (!stitched[At(side)]) continue;
        const bool horizontal = side == Side::Top || side == Side::Bottom;
        const uint32_t edgeStep = 1u << sideLevel[At(side)];
        std::vector<GridPoint> outer, inner;
        if (horizontal) {
            const uint32_t edgeRow = side == Side::Top ? block.firstRow : block.endRow;
            const uint32_t innerRow = side == Side::Top ? top : bottom;
            for (uint32_t column : Lines(block.firstColumn, block.endColumn, edgeStep)) outer.push_back({edgeRow, column});
            for (uint32_t column : innerColumns) inner.push_back({innerRow, column});
        } else {
            const uint32_t edgeColumn = side == Side::Left ? block.firstColumn : block.endColumn;
            const uint32_t innerColumn = side == Side::Left ? left : right;
            for (uint32_t row : Lines(block.firstRow, block.endRow, edgeStep)) outer.push_back({row, edgeColumn});
            for (uint32_t row : innerRows) inner.push_back({row, innerColumn});
        }
        Zip(outer, inner, horizontal, indices);
    }
}

// ---- TerrainDetail -------------------------------------------------------------------------------

void TerrainDetail::SetGround(const std::vector<Vec3>& points) {
    for (uint32_t blockRow = 0; blockRow < BLOCKS_PER_SIDE; ++blockRow)
        for (uint32_t blockColumn = 0; blockColumn < BLOCKS_PER_SIDE; ++blockColumn) {
            const GridBlock block = BlockAt(blockRow, blockColumn);
            Vec3 low = points[VertexAt(block.firstRow, block.firstColumn)], high = low;
            for (uint32_t row = block.firstRow; row <= block.endRow; ++row)
                for (uint32_t column = block.firstColumn; column <= block.endColumn; ++column) {
                    const Vec3 p = points[VertexAt(row, column)];
                    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
                }
            boxLow[blockRow * BLOCKS_PER_SIDE + blockColumn] = low;
            boxHigh[blockRow * BLOCKS_PER_SIDE + blockColumn] = high;
        }
}

bool TerrainDetail::Update(Vec3 eye, float fullDetailDistance) {
    std::vector<int32_t> fresh(levels.size());
    for (size_t b = 0; b < levels.size(); ++b) {
        // The nearest point of the block's box.
        const Vec3 nearest = {std::clamp(eye.x, boxLow[b].x, boxHigh[b].x), std::clamp(eye.y, boxLow[b].y, boxHigh[b].y),
                              std::clamp(eye.z, boxLow[b].z, boxHigh[b].z)};
        fresh[b] = DetailLevelAt(Distance(eye, nearest), fullDetailDistance);
    }
    if (fresh == levels) return false;
    levels = fresh;
    BuildTriangles();
    return true;
}

bool TerrainDetail::SetFullDetail() {
    if (std::all_of(levels.begin(), levels.end(), [](int32_t level) { return level == 0; })) return false;
    std::fill(levels.begin(), levels.end(), 0);
    BuildTriangles();
    return true;
}

void TerrainDetail::BuildTriangles() {
    coarseIndices.clear();
    for (uint32_t blockRow = 0; blockRow < BLOCKS_PER_SIDE; ++blockRow)
        for (uint32_t blockColumn = 0; blockColumn < BLOCKS_PER_SIDE; ++blockColumn) {
            IndexSpan& span = coarseSpans[blockRow * BLOCKS_PER_SIDE + blockColumn];
            span = {static_cast<uint32_t>(coarseIndices.size()), 0};
            if (IsFullDetailBlock(blockRow, blockColumn, levels)) continue;
            AppendBlockTriangles(blockRow, blockColumn, levels, coarseIndices);
            span.count = static_cast<uint32_t>(coarseIndices.size()) - span.first;
        }
}
