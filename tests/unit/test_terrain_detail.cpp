// Detail by distance on the terrain grid: which level a block takes, the triangles of each block at its level,
// the water's quads and the CPU's copy of the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "scenes/final/terrain_detail.hpp"
#include "scenes/final/terrain_ground.hpp"
#include "scenes/final/terrain_spans.hpp"

namespace {
constexpr uint32_t SIDE = GRID_VERTICES_PER_SIDE;
constexpr uint32_t BLOCKS = BLOCKS_PER_SIDE * BLOCKS_PER_SIDE;

// A flat grid one world unit per quad, vertex (row, column) at x = column, z = row, at height y.
std::vector<Vec3> FlatGround(float y = 0) {
    std::vector<Vec3> points;
    for (uint32_t row = 0; row < SIDE; ++row)
        for (uint32_t column = 0; column < SIDE; ++column)
            points.push_back({static_cast<float>(column), y, static_cast<float>(row)});
    return points;
}

// Twice the signed area of a triangle of grid vertices, with column as x and row as y.
int64_t DoubleArea(uint32_t a, uint32_t b, uint32_t c) {
    auto column = [](uint32_t v) { return int64_t(v % SIDE); };
    auto row = [](uint32_t v) { return int64_t(v / SIDE); };
    return (column(b) - column(a)) * (row(c) - row(a)) - (row(b) - row(a)) * (column(c) - column(a));
}

// Every block's triangles at `levels`, whether at full detail or not.
std::vector<std::vector<uint32_t>> AllBlocks(const std::vector<int32_t>& levels) {
    std::vector<std::vector<uint32_t>> blocks(BLOCKS);
    for (uint32_t r = 0; r < BLOCKS_PER_SIDE; ++r)
        for (uint32_t c = 0; c < BLOCKS_PER_SIDE; ++c) AppendBlockTriangles(r, c, levels, blocks[r * BLOCKS_PER_SIDE + c]);
    return blocks;
}

// Level layouts to check the joins on: random ones, where neighbours can differ by up to four levels, and
// the rings that an eye makes.
std::vector<std::vector<int32_t>> Layouts() {
    std::vector<std::vector<int32_t>> layouts;
    std::mt19937 random(28);
    for (int k = 0; k < 3; ++k) {
        std::vector<int32_t> levels(BLOCKS);
        for (int32_t& level : levels) level = static_cast<int32_t>(random() % (COARSEST_LEVEL + 1));
        layouts.push_back(levels);
    }
    TerrainDetail detail;
    detail.SetGround(FlatGround());
    detail.Update({100, 5, 300}, 40);
    layouts.push_back(detail.Levels());
    return layouts;
}
}  // namespace

TEST(TerrainDetail, ABlockTakesItsLevelFromItsDistance) {
    const struct {
        float distance;
        int32_t level;
    } cases[] = {{0, 0}, {21.9f, 0}, {22, 1}, {43.9f, 1}, {44, 2}, {88, 3}, {176, 4}, {1e6f, 4},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(DetailLevelAt(c.distance, 22), c.level) << c.distance;

    // The distance is measured to the nearest point of the block's box, height included.
    TerrainDetail detail;
    detail.SetGround(FlatGround());
    EXPECT_TRUE(detail.Update({0, 0, 0}, 22));
    const std::vector<int32_t>& levels = detail.Levels();
    EXPECT_EQ(levels[0], 0);                        // the eye stands on it
    EXPECT_EQ(levels[1], 0);                        // quads 16 to 32 along x: 16 away
    EXPECT_EQ(levels[2], 1);                        // 32 away
    EXPECT_EQ(levels[BLOCKS_PER_SIDE * 3], 2);      // 48 away along z
    EXPECT_EQ(levels[BLOCKS - 1], COARSEST_LEVEL);  // the far corner
    EXPECT_FALSE(detail.Update({0, 0, 0}, 22)) << "the same eye changes nothing";
    EXPECT_TRUE(detail.Update({0, 30, 0}, 22)) << "30 above the ground its own block is 30 away";
    EXPECT_EQ(detail.Levels()[0], 1);

    EXPECT_TRUE(detail.SetFullDetail());
    EXPECT_TRUE(detail.CoarseIndices().empty());
    EXPECT_FALSE(detail.SetFullDetail());
}

TEST(TerrainDetail, AFullDetailBlockIsTheGridsOwnTriangles) {
    const std::vector<int32_t> levels(BLOCKS, 0);
    std::vector<uint32_t> block;
    AppendBlockTriangles(2, 31, levels, block);  // the last column of blocks is 15 quads wide
    std::vector<uint32_t> grid;
    for (uint32_t row = 32; row < 48; ++row)
        for (uint32_t column = 496; column < 511; ++column) {
            const uint32_t k = row * SIDE + column;
            grid.insert(grid.end(), {k, k + 1, k + SIDE + 1, k + SIDE + 1, k + SIDE, k});
        }
    EXPECT_EQ(block, grid);
    EXPECT_TRUE(IsFullDetailBlock(2, 31, levels));
}

// Edges of triangles that are not shared as a closed surface shares them: inside the grid by exactly two
// triangles, on the grid's border by one. A coarse block's edge vertex that the fine neighbour skipped, or a
// fine vertex in the middle of a coarse edge, would leave an edge with one triangle inside the grid.
int CountCracks(const std::vector<uint32_t>& triangles) {
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t k = 0; k < triangles.size(); k += 3)
        for (int e = 0; e < 3; ++e) {
            const uint32_t u = triangles[k + e], v = triangles[k + (e + 1) % 3];
            ++edges[{std::min(u, v), std::max(u, v)}];
        }
    int cracks = 0;
    for (const auto& edge : edges) {
        const uint32_t u = edge.first.first, v = edge.first.second;
        auto onBorder = [](uint32_t w) {
            return w / SIDE == 0 || w / SIDE == SIDE - 1 || w % SIDE == 0 || w % SIDE == SIDE - 1;
        };
        const bool border = onBorder(u) && onBorder(v) && (u / SIDE == v / SIDE || u % SIDE == v % SIDE);
        cracks += edge.second != (border ? 1 : 2);
    }
    return cracks;
}

// No crack across the whole grid, and every block covered once, wound as the grid's own triangles.
TEST(TerrainDetail, NeighbouringLevelsShareTheirEdgesAndEveryBlockIsCoveredOnce) {
    for (const std::vector<int32_t>& levels : Layouts()) {
        std::vector<uint32_t> all;
        const std::vector<std::vector<uint32_t>> blocks = AllBlocks(levels);
        for (uint32_t b = 0; b < BLOCKS; ++b) {
            const GridBlock block = BlockAt(b / BLOCKS_PER_SIDE, b % BLOCKS_PER_SIDE);
            int64_t area = 0;
            const std::vector<uint32_t>& t = blocks[b];
            for (size_t k = 0; k < t.size(); k += 3) {
                const int64_t doubled = DoubleArea(t[k], t[k + 1], t[k + 2]);
                ASSERT_GT(doubled, 0) << "wound as the grid's own triangles, block " << b;
                area += doubled;
                for (int e = 0; e < 3; ++e) {
                    const uint32_t row = t[k + e] / SIDE, column = t[k + e] % SIDE;
                    ASSERT_TRUE(row >= block.firstRow && row <= block.endRow && column >= block.firstColumn &&
                                column <= block.endColumn)
                        << "a vertex outside block " << b;
                }
            }
            EXPECT_EQ(area, 2 * int64_t(block.endRow - block.firstRow) * (block.endColumn - block.firstColumn))
                << "block " << b << " at level " << levels[b];
            all.insert(all.end(), t.begin(), t.end());
        }
        EXPECT_EQ(CountCracks(all), 0);
    }
}

TEST(TerrainDetail, ACoarserLevelDrawsFewerPatches) {
    for (int32_t level = 0; level <= COARSEST_LEVEL; ++level) {
        const std::vector<int32_t> levels(BLOCKS, level);
        std::vector<uint32_t> block;
        AppendBlockTriangles(5, 5, levels, block);
        EXPECT_EQ(block.size() / 3, 2u * (BLOCK_QUADS >> level) * (BLOCK_QUADS >> level)) << level;
    }
}

TEST(TerrainDetail, SpansHandOverFullDetailQuadsInViewAndCoarseBlocksWhole) {
    std::vector<QuadRun> view(GRID_QUADS_PER_SIDE);  // quads 20 to 40 of rows 0 to 9 only
    for (uint32_t row = 0; row < 10; ++row) view[row] = {20, 40};
    TerrainDetail detail;
    EXPECT_EQ(DetailSpans(view, detail, 0).size(), 10u) << "all at full detail: one run per row";
    EXPECT_EQ(DetailSpans(view, detail, 0).front().first, 20 * INDICES_PER_QUAD);

    // With the eye 20 beyond the grid's edge at column 0 every block is at level 1 or coarser: the view meets
    // blocks 1 and 2, each handed over whole.
    detail.SetGround(FlatGround());
    detail.Update({-20, 0, 0}, 20);
    ASSERT_EQ(detail.Levels()[0], 1);
    const uint32_t coarseFirst = 1000;
    const std::vector<IndexSpan> spans = DetailSpans(view, detail, coarseFirst);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].first, coarseFirst + detail.CoarseSpan(1).first);
    EXPECT_EQ(spans[0].count, detail.CoarseSpan(1).count);
    EXPECT_EQ(spans[1].first, coarseFirst + detail.CoarseSpan(2).first);
}

TEST(TerrainWater, OnlyQuadsWithACornerAtOrBelowTheWaterCanBeWet) {
    constexpr uint32_t quads = 4;
    std::vector<Vec3> ground((quads + 1) * (quads + 1), Vec3{0, WATER_LEVEL + 1, 0});
    ground[2 * (quads + 1) + 2].y = WATER_LEVEL;  // the middle vertex at the surface: its four quads
    ground[0].y = WATER_LEVEL + 0.01f;             // just above: dry
    std::vector<std::vector<QuadRun>> wet = WetQuadRuns(ground, quads);
    ASSERT_EQ(wet.size(), quads);
    for (uint32_t row : {0u, 3u}) EXPECT_TRUE(wet[row].empty()) << row;
    for (uint32_t row : {1u, 2u}) {
        ASSERT_EQ(wet[row].size(), 1u);
        EXPECT_EQ(wet[row][0].first, 1);
        EXPECT_EQ(wet[row][0].last, 2);
    }

    // The water's spans are the wet quads within each row's view run.
    std::vector<QuadRun> view(quads);
    view[1] = {0, 3};
    view[2] = {2, 3};
    const std::vector<IndexSpan> spans = WaterSpans(view, wet, quads);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].first, (1 * quads + 1) * INDICES_PER_QUAD);
    EXPECT_EQ(spans[0].count, 2 * INDICES_PER_QUAD);
    EXPECT_EQ(spans[1].first, (2 * quads + 2) * INDICES_PER_QUAD);
    EXPECT_EQ(spans[1].count, 1 * INDICES_PER_QUAD);
}

namespace {
// The index buffer the kept terrain draws from: the grid's own triangles, then the coarse blocks' at coarseFirst.
std::vector<uint32_t> KeptIndices(const TerrainDetail& detail) {
    std::vector<uint32_t> indices;
    for (uint32_t row = 0; row < GRID_QUADS_PER_SIDE; ++row)
        for (uint32_t column = 0; column < GRID_QUADS_PER_SIDE; ++column) {
            const uint32_t k = row * SIDE + column;
            indices.insert(indices.end(), {k, k + 1, k + SIDE + 1, k + SIDE + 1, k + SIDE, k});
        }
    indices.insert(indices.end(), detail.CoarseIndices().begin(), detail.CoarseIndices().end());
    return indices;
}

std::vector<uint32_t> TrianglesOf(const std::vector<IndexSpan>& spans, const std::vector<uint32_t>& indices) {
    std::vector<uint32_t> triangles;
    for (const IndexSpan& span : spans)
        triangles.insert(triangles.end(), indices.begin() + span.first, indices.begin() + span.first + span.count);
    return triangles;
}
}  // namespace

TEST(TerrainWater, WaterBlocksTakeTheGroundsLevelsAndShareTheirEdges) {
    TerrainDetail detail;
    detail.SetGround(FlatGround());
    detail.Update({100, 5, 300}, 40);  // rings of every level around the eye
    const uint32_t coarseFirst = GRID_QUADS_PER_SIDE * GRID_QUADS_PER_SIDE * INDICES_PER_QUAD;
    const std::vector<uint32_t> indices = KeptIndices(detail);
    const std::vector<QuadRun> view(GRID_QUADS_PER_SIDE, QuadRun{0, GRID_QUADS_PER_SIDE - 1});

    // Water everywhere: the water's triangles are the ground's, block for block, and close up across the levels.
    const std::vector<std::vector<QuadRun>> everywhere(GRID_QUADS_PER_SIDE, {QuadRun{0, GRID_QUADS_PER_SIDE - 1}});
    const std::vector<IndexSpan> allWater = WaterDetailSpans(view, everywhere, detail, coarseFirst);
    const std::vector<IndexSpan> ground = DetailSpans(view, detail, coarseFirst);
    ASSERT_EQ(allWater.size(), ground.size());
    for (size_t k = 0; k < ground.size(); ++k) {
        EXPECT_EQ(allWater[k].first, ground[k].first) << k;
        EXPECT_EQ(allWater[k].count, ground[k].count) << k;
    }
    EXPECT_EQ(CountCracks(TrianglesOf(allWater, indices)), 0);

    // A lake that crosses blocks of several levels: each coarse block with a wet quad comes whole, with the
    // ground's triangles for it; a full-detail block gives its wet quads only; a dry block nothing.
    std::vector<std::vector<QuadRun>> lake(GRID_QUADS_PER_SIDE);
    for (uint32_t row = 250; row < 330; ++row) lake[row] = {QuadRun{60, 140}};
    const std::vector<IndexSpan> water = WaterDetailSpans(view, lake, detail, coarseFirst);
    std::map<uint32_t, uint32_t> coarseBlocks;  // first index -> count
    uint32_t fineQuads = 0;
    for (const IndexSpan& span : water) {
        if (span.first >= coarseFirst) {
            coarseBlocks[span.first - coarseFirst] = span.count;
            continue;
        }
        for (uint32_t quad = span.first / INDICES_PER_QUAD; quad < (span.first + span.count) / INDICES_PER_QUAD; ++quad) {
            const uint32_t row = quad / GRID_QUADS_PER_SIDE, column = quad % GRID_QUADS_PER_SIDE;
            EXPECT_TRUE(row >= 250 && row < 330 && column >= 60 && column <= 140) << "a dry quad " << quad;
            EXPECT_EQ(detail.CoarseSpan((row / BLOCK_QUADS) * BLOCKS_PER_SIDE + column / BLOCK_QUADS).count, 0u);
            ++fineQuads;
        }
    }
    size_t wetCoarse = 0;
    uint32_t wetFineQuads = 0;
    for (uint32_t b = 0; b < BLOCKS; ++b) {
        const GridBlock block = BlockAt(b / BLOCKS_PER_SIDE, b % BLOCKS_PER_SIDE);
        const uint32_t rows = std::max<int64_t>(0, int64_t(std::min(block.endRow, 330u)) - std::max(block.firstRow, 250u));
        const uint32_t columns = std::max<int64_t>(0, int64_t(std::min(block.endColumn, 141u)) - std::max(block.firstColumn, 60u));
        const IndexSpan coarse = detail.CoarseSpan(b);
        const bool wet = rows * columns > 0;
        if (coarse.count == 0) {
            wetFineQuads += rows * columns;
            continue;
        }
        const auto drawn = coarseBlocks.find(coarse.first);
        EXPECT_EQ(drawn != coarseBlocks.end(), wet) << "block " << b;
        if (drawn != coarseBlocks.end()) {
            EXPECT_EQ(drawn->second, coarse.count) << "block " << b;
        }
        wetCoarse += wet;
    }
    EXPECT_EQ(coarseBlocks.size(), wetCoarse);
    EXPECT_GT(wetCoarse, 0u);
    EXPECT_EQ(fineQuads, wetFineQuads);
    EXPECT_GT(fineQuads, 0u);
}

TEST(TerrainGround, HeightsFollowTheParkTheHillsAndTheStation) {
    const struct {
        const char* name;
        float x, z, noise, height;
    } cases[] = {
        {"park at its reference noise", 10, -5, 0.45f, -1.35f},
        {"park held under its ceiling", 10, -5, 1.0f, -1.27f},
        {"hills at their reference noise", 60, 50, 0.42f, -1.35f},
        {"the highest hill", 60, 50, 1.0f, -1.35f + 9 * 0.58f},
        {"the station's pad", -7, 0, 0.9f, -1.3f},
    };
    for (const auto& c : cases) EXPECT_NEAR(GroundHeight(c.x, c.z, c.noise), c.height, 1e-5) << c.name;
}
