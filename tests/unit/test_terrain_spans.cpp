// Which runs of the terrain grid's index list a pass hands to the renderer, for views whose edges are known.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "scenes/final/terrain_spans.hpp"

namespace {
constexpr uint32_t SIDE = 511;  // quads per side of the 512 x 512 grid

// The terrain object's model matrix: a quarter turn about x lays the grid flat. World x of the grid's column
// edge j is then -55 + 120 j / 511 (120 across, centred on x = 5).
Mat4 GridModel() { return Rotate(Mat4::Identity(), HALF_PI, {1, 0, 0}); }

// A view that sees world x from `left` to `right`, everything in y and z (clip x = (x - mid) / half, w = 1).
Mat4 ViewOfX(float left, float right) {
    Mat4 m = Mat4::Diagonal(1 / ((right - left) / 2), 1e-4f, 1e-4f, 1);
    m[3][0] = -(left + right) / (right - left);
    return m;
}

TerrainReach Column(Vec3 sweep = {}) {
    TerrainReach reach;
    reach.lowest = -1;
    reach.highest = 1;
    reach.sweep = sweep;
    return reach;
}
}  // namespace

TEST(TerrainSpans, EachRowKeepsTheQuadsThatReachTheView) {
    struct Case {
        const char* name;
        TerrainReach reach;
        uint32_t firstQuad;  // in every row
    };
    // The view sees x >= 5: column j reaches it when its right edge, -55 + 120 (j + 1) / 511, is at 5 or
    // beyond, from j = 255 on. A caster whose shadow falls 20 to the right reaches it from x = -15 on, from
    // j = 170; one whose shadow falls to the left adds nothing.
    const Case cases[] = {
        {"ground", Column(), 255},
        {"shadow falling into the view", Column({20, 0, 0}), 170},
        {"shadow falling away from it", Column({-20, 0, 0}), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<IndexSpan> spans = TerrainSpansInView(GridModel(), ViewOfX(5, 200), c.reach, SIDE);
        ASSERT_EQ(spans.size(), SIDE);
        for (uint32_t row = 0; row < SIDE; row += 50) {
            EXPECT_EQ(spans[row].first, (row * SIDE + c.firstQuad) * INDICES_PER_QUAD);
            EXPECT_EQ(spans[row].count, (SIDE - c.firstQuad) * INDICES_PER_QUAD);
        }
    }
}

TEST(TerrainSpans, AWholeViewIsOneRunAndAViewBesideTheGridNone) {
    const std::vector<IndexSpan> whole = TerrainSpansInView(GridModel(), ViewOfX(-100, 100), Column(), SIDE);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].first, 0u);
    EXPECT_EQ(whole[0].count, SIDE * SIDE * INDICES_PER_QUAD);

    // The grid spans x from -55 to 65.
    EXPECT_TRUE(TerrainSpansInView(GridModel(), ViewOfX(70, 200), Column(), SIDE).empty());
    EXPECT_TRUE(TerrainSpansInView(GridModel(), ViewOfX(-200, -60), Column(), SIDE).empty());
    // The margin reaches 10 beyond the grid's edge at x = 65: the last column, and only it, comes back.
    TerrainReach wide = Column();
    wide.margin = 10;
    const std::vector<IndexSpan> edge = TerrainSpansInView(GridModel(), ViewOfX(75, 200), wide, SIDE);
    ASSERT_EQ(edge.size(), SIDE);
    EXPECT_EQ(edge[0].count, INDICES_PER_QUAD);
}

TEST(TerrainSpans, ABrokenMatrixCullsNothing) {
    Mat4 broken = ViewOfX(5, 200);
    broken[0][0] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<IndexSpan> spans = TerrainSpansInView(GridModel(), broken, Column(), SIDE);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].count, SIDE * SIDE * INDICES_PER_QUAD);
}

// A shadow cast by a sun straight overhead falls down to the lowest ground; one cast by a grazing sun runs
// past the whole terrain, and the margin grows with it.
TEST(TerrainSpans, ShadowsReachFartherTheLowerTheSun) {
    const TerrainReach noon = ShadowCasterReach({0, -700, 0});
    EXPECT_NEAR(noon.sweep.x, 0, 1e-4);
    EXPECT_LT(noon.sweep.y, -9.0f);
    EXPECT_GT(noon.sweep.y, -20.0f);
    const TerrainReach grazing = ShadowCasterReach({0, -1, 100});
    EXPECT_GT(grazing.sweep.z, 170.0f);
    EXPECT_GT(grazing.margin, noon.margin * 10);
}
