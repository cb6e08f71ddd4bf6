// Culling the terrain grid row by row against the camera's view, before the draw.
//
// For one row of quads and one plane of the view, the points a quad can reach form a box whose test against
// the plane is linear in the quad's position along the row, so each plane keeps one run of the row's quads and
// the six planes together keep the run they share. Planes are tested one at a time, so a run may keep a few
// quads that lie beyond a corner of the view: the draw stays exact and only a little work is left over.
#include "scenes/final/terrain_spans.hpp"

#include <algorithm>
#include <cmath>

#include "scenes/final/terrain_ground.hpp"

namespace {
// Its ground heights, for terrain noise in [0, 1]: from -1.35 - 9 x 0.42 in the deepest valley to
// -1.35 + 9 x 0.58 on the highest hill, with a little to spare.
constexpr float GROUND_LOWEST = -5.2f;
constexpr float GROUND_HIGHEST = 3.9f;
// What a blade can add to a quad's reach, with a little to spare: it stands up to 0.24 tall and leans up to
// 0.444 with the wind.
constexpr float BLADE_HEIGHT = 0.25f;
constexpr float BLADE_LEAN = 0.5f;
static_assert(BLADE_HEIGHT >= BLADE_TALLEST && BLADE_LEAN >= BLADE_WIDEST_LEAN, "a blade reaches beyond its quad's reach");
constexpr float WATER_MARGIN = 0.1f;
// Shadows land on the track up to its crest at 21 when the light is below the ground.
constexpr float TRACK_TOP = 25.0f;
// Seen from the light, 700 from the centre, no terrain point lies more than 0.151 radians off the light's axis
// (0.16 leaves a little to spare): each caster's own ray can turn that much from the axis the sweep follows.
constexpr float RAY_SPREAD = 0.16f;
// A shadow's reach when the light grazes the ground: longer than the terrain's diagonal.
constexpr float LONGEST_SHADOW = 250.0f;
// Shadow lookups take four taps around the point, some 0.15 apart: casters just outside count too.
constexpr float SHADOW_MARGIN = 0.5f;

struct Affine2 {
    double originX, originZ;  // world (x, z) of grid corner s = 0, t = 0
    double alongX, alongZ;    // per unit of s (along a row)
    double acrossX, acrossZ;  // per unit of t (from row to row)
};

// Grid point (s, t) in [0, 1]^2 is the mesh vertex (s - 0.5, 0.5 - t, height); the model matrix lays it flat.
// The heights only tilt it by the cosine of the quarter turn (about 1e-6), which the margins cover.
Affine2 GridToWorld(const Mat4& model) {
    auto world = [&model](float s, float t) {
        const Vec4 laid = Multiply(model, Vec4{s - 0.5f, 0.5f - t, 0.0f, 1.0f});
        return std::pair<double, double>(laid.x * TERRAIN_SIZE + TERRAIN_CENTRE_X,
                                         laid.z * TERRAIN_SIZE + TERRAIN_CENTRE_Z);
    };
    const auto o = world(0, 0), u = world(1, 0), v = world(0, 1);
    return {o.first, o.second, u.first - o.first, u.second - o.second, v.first - o.first, v.second - o.second};
}

// A quad index from a bound that may lie far outside the row (or be infinite), kept just beyond it: far enough
// that a bound past either end, less or plus one, still keeps no quad.
int64_t QuadIndex(double bound, uint32_t quadsPerSide) {
    return static_cast<int64_t>(std::clamp(bound, -2.0, static_cast<double>(quadsPerSide) + 1));
}

double MaxOver(double coefficient, double low, double high) {
    return std::max(coefficient * low, coefficient * high);
}

// The quads [first, last] of row `row` that can reach the inside of every plane; first > last when none can.
std::pair<int64_t, int64_t> RowRun(const std::vector<ViewPlane>& planes, const Affine2& grid, const TerrainReach& reach,
                                   uint32_t row, uint32_t quadsPerSide) {
    const double n = quadsPerSide;
    int64_t first = 0, last = static_cast<int64_t>(quadsPerSide) - 1;
    for (const ViewPlane& p : planes) {
        // The plane's value at grid point (s, t), height y and along the sweep, split into the part that grows
        // with s and the most the rest can add within the row.
        const double perS = p.ax * grid.alongX + p.az * grid.alongZ;
        const double perT = p.ax * grid.acrossX + p.az * grid.acrossZ;
        const double best = p.b + p.ax * grid.originX + p.az * grid.originZ + MaxOver(perT, row / n, (row + 1) / n) +
                            MaxOver(p.ay, reach.lowest, reach.highest) +
                            std::max(0.0, p.ax * reach.sweep.x + p.ay * reach.sweep.y + p.az * reach.sweep.z) +
                            reach.margin * (std::fabs(p.ax) + std::fabs(p.ay) + std::fabs(p.az));
        if (!std::isfinite(best) || !std::isfinite(perS)) continue;  // a broken matrix culls nothing
        // Quad j spans s in [j / n, (j + 1) / n]: it is kept when perS x s + best >= 0 somewhere on it.
        if (perS > 0) {
            first = std::max(first, QuadIndex(std::ceil(-best / perS * n), quadsPerSide) - 1);
        } else if (perS < 0) {
            last = std::min(last, QuadIndex(std::floor(-best / perS * n), quadsPerSide));
        } else if (best < 0) {
            return {1, 0};
        }
        if (first > last) return {1, 0};
    }
    return {first, last};
}
}  // namespace

std::vector<ViewPlane> ViewPlanes(const Mat4& m) {
    std::vector<ViewPlane> planes;
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
            planes.push_back({m[0][3] + sign * m[0][axis], m[1][3] + sign * m[1][axis], m[2][3] + sign * m[2][axis],
                              m[3][3] + sign * m[3][axis]});
    return planes;
}

TerrainReach GroundReach() {
    TerrainReach reach;
    reach.lowest = GROUND_LOWEST;
    reach.highest = GROUND_HIGHEST + BLADE_HEIGHT;
    reach.margin = BLADE_LEAN;
    return reach;
}

TerrainReach WaterReach() {
    TerrainReach reach;
    reach.lowest = reach.highest = WATER_LEVEL;
    reach.margin = WATER_MARGIN;
    return reach;
}

// A caster's shadow runs down its ray until it reaches the lowest ground, or, with the light below the
// ground, up to the top of the track. Its ray can be up to RAY_SPREAD off the light's axis, so the shadow is
// swept along the axis at the shallowest slope a ray can have, and widened by how far the two can part.
namespace {
TerrainReach CasterReach(Vec3 axis, float rise) {
    const float slope = std::asin(std::min(std::fabs(axis.y), 1.0f)) - RAY_SPREAD;
    const float length = slope > 0 ? std::min(rise / std::sin(slope), LONGEST_SHADOW) : LONGEST_SHADOW;
    TerrainReach reach = GroundReach();
    reach.sweep = axis * length;
    reach.margin = SHADOW_MARGIN + RAY_SPREAD * length;
    return reach;
}
}  // namespace

TerrainReach ShadowCasterReach(Vec3 lightFront) {
    const Vec3 axis = Normalize(lightFront);
    return CasterReach(axis, axis.y < 0 ? GROUND_HIGHEST - GROUND_LOWEST : TRACK_TOP - GROUND_LOWEST);
}

// The coaster stands anywhere from the lowest ground to the top of the track, and so can its shadows.
TerrainReach CoasterCasterReach(Vec3 lightFront) {
    return CasterReach(Normalize(lightFront), TRACK_TOP - GROUND_LOWEST);
}

std::vector<QuadRun> TerrainRowRuns(const Mat4& gridModel, const Mat4& viewProjection, const TerrainReach& reach,
                                    uint32_t quadsPerSide) {
    const std::vector<ViewPlane> planes = ViewPlanes(viewProjection);
    const Affine2 grid = GridToWorld(gridModel);
    std::vector<QuadRun> runs(quadsPerSide);
    for (uint32_t row = 0; row < quadsPerSide; ++row) {
        const std::pair<int64_t, int64_t> run = RowRun(planes, grid, reach, row, quadsPerSide);
        runs[row] = {run.first, run.second};
    }
    return runs;
}

namespace {
// Appends quads first ... last of `row` as a run of the index list, joined to the last run when they follow on.
void AppendQuads(uint32_t row, int64_t first, int64_t last, uint32_t quadsPerSide, std::vector<IndexSpan>& spans) {
    if (first > last) return;
    const uint32_t start = (row * quadsPerSide + static_cast<uint32_t>(first)) * INDICES_PER_QUAD;
    const uint32_t count = static_cast<uint32_t>(last - first + 1) * INDICES_PER_QUAD;
    if (!spans.empty() && spans.back().first + spans.back().count == start)
        spans.back().count += count;  // whole rows in a row make one run
    else
        spans.push_back({start, count});
}
}  // namespace

std::vector<IndexSpan> ViewSpans(const std::vector<QuadRun>& view, uint32_t quadsPerSide) {
    std::vector<IndexSpan> spans;
    for (uint32_t row = 0; row < view.size(); ++row) AppendQuads(row, view[row].first, view[row].last, quadsPerSide, spans);
    return spans;
}

std::vector<IndexSpan> TerrainSpansInView(const Mat4& gridModel, const Mat4& viewProjection, const TerrainReach& reach,
                                          uint32_t quadsPerSide) {
    return ViewSpans(TerrainRowRuns(gridModel, viewProjection, reach, quadsPerSide), quadsPerSide);
}

// ---- water -----------------------------------------------------------------------------------------

namespace {
// The CPU's ground and the vertex stage's can differ in the last bits: a corner this close above the water
// counts as wet.
constexpr float WET_MARGIN = 0.001f;
}  // namespace

std::vector<std::vector<QuadRun>> WetQuadRuns(const std::vector<Vec3>& ground, uint32_t quadsPerSide) {
    const uint32_t side = quadsPerSide + 1;
    auto wet = [&ground](uint32_t vertex) { return ground[vertex].y <= WATER_LEVEL + WET_MARGIN; };
    std::vector<std::vector<QuadRun>> runs(quadsPerSide);
    for (uint32_t row = 0; row < quadsPerSide; ++row)
        for (uint32_t column = 0; column < quadsPerSide; ++column) {
            const uint32_t k = row * side + column;
            if (!(wet(k) || wet(k + 1) || wet(k + side) || wet(k + side + 1))) continue;
            if (!runs[row].empty() && runs[row].back().last + 1 == column)
                runs[row].back().last = column;
            else
                runs[row].push_back({column, column});
        }
    return runs;
}

std::vector<IndexSpan> WaterSpans(const std::vector<QuadRun>& view, const std::vector<std::vector<QuadRun>>& wet,
                                  uint32_t quadsPerSide) {
    std::vector<IndexSpan> spans;
    for (uint32_t row = 0; row < quadsPerSide; ++row)
        for (const QuadRun& run : wet[row])
            AppendQuads(row, std::max(run.first, view[row].first), std::min(run.last, view[row].last), quadsPerSide,
                        spans);
    return spans;
}

// ---- detail levels ---------------------------------------------------------------------------------

namespace {
// The quads of each row that a pass shows (runs in increasing order) at their blocks' levels: full-detail
// blocks from the grid's own index list, row by row so that neighbouring runs join, and every other block with
// a quad shown whole, from its triangles placed at coarseFirst.
std::vector<IndexSpan> SpansAtLevels(const std::vector<std::vector<QuadRun>>& shown, const TerrainDetail& detail,
                                     uint32_t coarseFirst) {
    std::vector<IndexSpan> spans;
    auto coarseSpan = [&detail](uint32_t blockRow, uint32_t blockColumn) {
        return detail.CoarseSpan(blockRow * BLOCKS_PER_SIDE + blockColumn);
    };
    for (uint32_t blockRow = 0; blockRow < BLOCKS_PER_SIDE; ++blockRow) {
        const GridBlock rows = BlockAt(blockRow, 0);
        for (uint32_t row = rows.firstRow; row < rows.endRow; ++row)
            for (const QuadRun& run : shown[row]) {
                if (run.first > run.last) continue;
                for (int64_t blockColumn = run.first / BLOCK_QUADS; blockColumn <= run.last / BLOCK_QUADS; ++blockColumn) {
                    if (coarseSpan(blockRow, static_cast<uint32_t>(blockColumn)).count != 0) continue;
                    const GridBlock block = BlockAt(blockRow, static_cast<uint32_t>(blockColumn));
                    AppendQuads(row, std::max<int64_t>(run.first, block.firstColumn),
                                std::min<int64_t>(run.last, int64_t(block.endColumn) - 1), GRID_QUADS_PER_SIDE, spans);
                }
            }
        for (uint32_t blockColumn = 0; blockColumn < BLOCKS_PER_SIDE; ++blockColumn) {
            const IndexSpan coarse = coarseSpan(blockRow, blockColumn);
            if (coarse.count == 0) continue;
            const GridBlock block = BlockAt(blockRow, blockColumn);
            bool isShown = false;
            for (uint32_t row = block.firstRow; row < block.endRow && !isShown; ++row)
                for (const QuadRun& run : shown[row])
                    isShown |= run.first <= run.last && run.first < block.endColumn && run.last >= block.firstColumn;
            if (isShown) spans.push_back({coarseFirst + coarse.first, coarse.count});
        }
    }
    return spans;
}
}  // namespace

std::vector<IndexSpan> DetailSpans(const std::vector<QuadRun>& view, const TerrainDetail& detail, uint32_t coarseFirst) {
    std::vector<std::vector<QuadRun>> shown(view.size());
    for (size_t row = 0; row < view.size(); ++row) shown[row] = {view[row]};
    return SpansAtLevels(shown, detail, coarseFirst);
}

std::vector<IndexSpan> WaterDetailSpans(const std::vector<QuadRun>& view, const std::vector<std::vector<QuadRun>>& wet,
                                        const TerrainDetail& detail, uint32_t coarseFirst) {
    std::vector<std::vector<QuadRun>> shown(view.size());
    for (size_t row = 0; row < view.size(); ++row)
        for (const QuadRun& run : wet[row])
            shown[row].push_back({std::max(run.first, view[row].first), std::min(run.last, view[row].last)});
    return SpansAtLevels(shown, detail, coarseFirst);
}
