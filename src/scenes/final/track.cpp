// The roller coaster's track: the 35 built-in control points, the cars and pillars, and the sampling of the
// closed Hermite track into points about 0.05 world units apart.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "curves/spline.hpp"
#include "geometry/mesh_library.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/final/final_scene.hpp"

namespace {
// Station and climb (0-2), crest at height 21 (3-5), vertical loop (6-10), second inversion (15-19),
// banked descending helix (24-32), run back into the station (33, 34).
const TrackRow TRACK_ROWS[] = {
    {{-7, -1, -6}, {0, 0, 10}, 0},           {{-7, -1, 3}, {0, 0, 5}, 0},
    {{-4, 0, 5}, {5, 3, 0}, 0},              {{20, 21, 5}, {5, 0, 0}, 0},
    {{24, 21, 9}, {0, 0, 5}, 0},             {{20, 21, 13}, {-10, 0, 0}, 0},
    {{6, -1, 13}, {-30, 0, 0}, 0},           {{-7, 8, 13}, {0, 10, 0}, 0},
    {{-1, 15, 12.5f}, {10, 0, -1}, 0},       {{5, 8, 12}, {0, -10, 0}, 0},
    {{-8, -1, 12}, {-30, 0, 0}, 0.3f},       {{-14, 13, 0}, {0, 0, -20}, 0},
    {{-14, 1, -12}, {0, 0, -20}, 0},         {{-8, 11, -20}, {20, 0, 0}, 0},
    {{2, -1, -20}, {15, 0, 0}, 0},           {{8, 5, -20}, {0, 4, 0}, 0},
    {{4, 9, -20}, {-10, 0, 0}, 0},           {{0, 5, -16}, {0, 0, 10}, 2.5f},
    {{4, 9, -12}, {10, 0, 0}, 0},            {{8, 5, -12}, {0, -4, 0}, 0},
    {{2, -1, -12}, {-15, 0, 0}, 0},          {{-11, 6, -5}, {0, 0, 20}, -2},
    {{-1, -1, 3}, {15, 0, 0}, 0},            {{8, 6, 3}, {12, 0, 0}, -0.3f},
    {{14, 5.5f, -4}, {0, -0.5f, -12}, -0.8f}, {{8, 5, -10}, {-12, -0.5f, 0}, -1},
    {{2, 4.5f, -4}, {0, -0.5f, 12}, -1},     {{8, 4, 2}, {12, -0.5f, 2}, -1},
    {{14, 3.5f, -4}, {0, -0.5f, -12}, -1},   {{8, 3, -10}, {-12, -0.5f, 0}, -1},
    {{2, 2.5f, -4}, {0, -0.5f, 12}, -1},     {{8, 2, 2}, {12, -0.5f, 2}, -1},
    {{16, 1.5f, -6}, {0, -0.5f, -15}, -0.8f}, {{8, 1, -15}, {-12, -0.5f, 0}, 0},
    {{-2, 0, -15}, {-12, 0, 0}, 0},
};
static_assert(std::size(TRACK_ROWS) == TRACK_POINT_COUNT, "the built-in track has the track's point count");

constexpr int CAR_COUNT = 6;
constexpr Vec4 CAR_COLOR{0.2f, 0.5f, 1, 1};
constexpr int32_t PILLARS_BEYOND_TRACK = 10;

// The sample counts are recorded after these segments: the station ends with segment 4, the brakes start
// after segment 31.
constexpr int32_t LAST_STATION_SEGMENT = 4;
constexpr int32_t LAST_RIDE_SEGMENT = 31;

// A point typed far away (1e30) would ask for astronomically many samples; beyond this many per segment
// (1000 world units at the usual spacing) the samples are simply spread further apart.
constexpr float MAX_SEGMENT_SAMPLES = 20000;

RenderObject MakePlainObject(int32_t meshIndex, Vec4 color) {
    RenderObject object;
    object.meshIndex = meshIndex;
    object.programIndex = ProgramId::Default;
    object.color = color;
    object.scale = {1, 1, 1};
    object.primitive = GL_TRIANGLES;
    return object;
}

// The integer part of the length estimate, which puts samples about 0.05 units apart; a segment whose
// estimate is below 1 or not a number contributes nothing.
int32_t SegmentSampleCount(const TrackPoint& from, const TrackPoint& to) {
    const float estimate =
        EstimateHermiteLength(from.marker.position, from.tangent, to.marker.position, to.tangent);
    if (!(estimate >= 1)) return 0;
    return static_cast<int32_t>(std::min(estimate, MAX_SEGMENT_SAMPLES));
}

void AppendSegment(TrackPoint& from, TrackPoint& to, std::vector<TrackSample>& samples) {
    const int32_t m = SegmentSampleCount(from, to);
    for (int32_t j = 1; j <= m; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(m);
        const Vec3 position = EvaluateHermite3D(from.marker.position, from.tangent, to.marker.position, to.tangent, t);
        samples.push_back({position, &from, &to, t});
    }
}
}  // namespace

void FinalScene::CreateTrack() {
    for (const TrackRow& row : TRACK_ROWS) AddTrackPoint(row.position, row.tangent, row.angle);
    for (int k = 0; k < CAR_COUNT; ++k) cars.push_back(MakePlainObject(SPHERE_MESH, CAR_COLOR));
    SampleTrack();
    cars[0].position = samples[carIndex].position;
    speed = 0.5;
    FitPillars();
}

// One pillar per pillarSpacing samples and PILLARS_BEYOND_TRACK more; a longer track gets more of them.
void FinalScene::FitPillars() {
    const size_t pillarCount = samples.size() / pillarSpacing + PILLARS_BEYOND_TRACK;
    RenderObject pillar = MakePlainObject(CUBE_MESH, PILLAR_COLOR);
    pillar.stacks = pillar.slices = 1;
    pillars.resize(pillarCount, pillar);
}

std::vector<TrackRow> FinalScene::TrackRows() const {
    std::vector<TrackRow> rows;
    for (const auto& entry : trackPoints) {
        const TrackPoint& point = entry.second;
        rows.push_back({point.marker.position, point.tangent, point.angle});
    }
    return rows;
}

void FinalScene::SetTrack(const std::vector<TrackRow>& rows) {
    if (rows.size() != trackPoints.size()) throw std::invalid_argument("a track keeps its number of points");
    int32_t key = 0;
    for (const TrackRow& row : rows) {
        TrackPoint& point = trackPoints.at(key++);
        point.marker.position = row.position;
        point.marker.UpdateTransform();
        point.tangent = row.tangent;
        point.angle = row.angle;
    }
    SampleTrack();
    FitPillars();
}

void FinalScene::AddTrackPoint(Vec3 position, Vec3 tangent, float angle) {
    TrackPoint point;
    point.tangent = tangent;
    point.angle = angle;
    point.marker = MakePlainObject(SPHERE_MESH, TRACK_MARKER_COLOR);
    point.marker.position = position;
    point.marker.dayCycle = true;
    trackPoints[trackPointCount] = point;
    ++trackPointCount;
}

void FinalScene::SampleTrack() {
    samples.clear();
    if (trackPointCount < 1) return;
    for (int32_t i = 0; i + 1 < trackPointCount; ++i) {
        AppendSegment(trackPoints.at(i), trackPoints.at(i + 1), samples);
        if (i == LAST_STATION_SEGMENT) stationEnd = static_cast<int32_t>(samples.size());
        if (i == LAST_RIDE_SEGMENT) brakeStart = static_cast<int32_t>(samples.size());
    }
    AppendSegment(trackPoints.at(trackPointCount - 1), trackPoints.at(0), samples);
}
