// The final scene's track: the built-in points, cars and pillars, and the sampling of the closed track,
// checked against a second computation of the Hermite basis and the length estimate written here.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/final/final_scene.hpp"
#include "support/expect_math.hpp"

namespace {
// Builds the scene's track and checks its points, cars, pillars and samples against a table and a
// second implementation of the sampling. SampleReference walks the table as a closed loop, takes
// each segment's sample count from ReferenceLength and its positions from ReferenceHermite.
// Positions are compared with tolerance 0, so the order of operations and the places where double
// is rounded to float are part of what is expected. Rewriting the arithmetic in an equivalent form
// can therefore break the comparison.
struct Row {
    Vec3 position, tangent;
    float angle;
};

// The track as the scene must build it, key by key.
const Row TRACK[35] = {
    {{-7, -1, -6}, {0, 0, 10}, 0},       {{-7, -1, 3}, {0, 0, 5}, 0},           {{-4, 0, 5}, {5, 3, 0}, 0},
    {{20, 21, 5}, {5, 0, 0}, 0},         {{24, 21, 9}, {0, 0, 5}, 0},           {{20, 21, 13}, {-10, 0, 0}, 0},
    {{6, -1, 13}, {-30, 0, 0}, 0},       {{-7, 8, 13}, {0, 10, 0}, 0},          {{-1, 15, 12.5f}, {10, 0, -1}, 0},
    {{5, 8, 12}, {0, -10, 0}, 0},        {{-8, -1, 12}, {-30, 0, 0}, 0.3f},     {{-14, 13, 0}, {0, 0, -20}, 0},
    {{-14, 1, -12}, {0, 0, -20}, 0},     {{-8, 11, -20}, {20, 0, 0}, 0},        {{2, -1, -20}, {15, 0, 0}, 0},
    {{8, 5, -20}, {0, 4, 0}, 0},         {{4, 9, -20}, {-10, 0, 0}, 0},         {{0, 5, -16}, {0, 0, 10}, 2.5f},
    {{4, 9, -12}, {10, 0, 0}, 0},        {{8, 5, -12}, {0, -4, 0}, 0},          {{2, -1, -12}, {-15, 0, 0}, 0},
    {{-11, 6, -5}, {0, 0, 20}, -2},      {{-1, -1, 3}, {15, 0, 0}, 0},          {{8, 6, 3}, {12, 0, 0}, -0.3f},
    {{14, 5.5f, -4}, {0, -0.5f, -12}, -0.8f}, {{8, 5, -10}, {-12, -0.5f, 0}, -1}, {{2, 4.5f, -4}, {0, -0.5f, 12}, -1},
    {{8, 4, 2}, {12, -0.5f, 2}, -1},     {{14, 3.5f, -4}, {0, -0.5f, -12}, -1}, {{8, 3, -10}, {-12, -0.5f, 0}, -1},
    {{2, 2.5f, -4}, {0, -0.5f, 12}, -1}, {{8, 2, 2}, {12, -0.5f, 2}, -1},       {{16, 1.5f, -6}, {0, -0.5f, -15}, -0.8f},
    {{8, 1, -15}, {-12, -0.5f, 0}, 0},   {{-2, 0, -15}, {-12, 0, 0}, 0},
};

// The values the single-precision sampling gives for the built-in track.
constexpr size_t SAMPLE_COUNT = 8729;
// The number of samples in segments 0 to 4, and so the index of the first sample after point 5.
constexpr int32_t STATION_END = 1152;
// Counted the same way through segment 31: the first sample after point 32.
constexpr int32_t BRAKE_START = 8032;

// ---- a second computation of the sampling ---------------------------------------------------------

// Cubic Hermite at t: the basis in double precision from pow(t, 3) and pow(t, 2), each coordinate rounded
// to float once.
Vec3 ReferenceHermite(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1, float t) {
    const double td = t, t3 = std::pow(td, 3), t2 = std::pow(td, 2);
    // At t = 1 the weights come out as exactly 0, 0, 1 and 0, so a segment's last sample falls on
    // its end point without rounding error.
    const double h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + td, h01 = 3 * t2 - 2 * t3, h11 = t3 - t2;
    auto mix = [&](float a, float b, float c, float d) {
        // The sum stays in double and is rounded once; rounding each product would change last
        // digits.
        return static_cast<float>(h00 * a + h10 * b + h01 * c + h11 * d);
    };
    return {mix(p0.x, m0.x, p1.x, m1.x), mix(p0.y, m0.y, p1.y, m1.y), mix(p0.z, m0.z, p1.z, m1.z)};
}

// Twenty speed samples at u = 0, 0.05, ... (u stepped in float), summed in float without the step.
float ReferenceLength(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1) {
    float sum = 0;
    // The rounding error of u builds up from step to step and moves the later speeds slightly, so
    // computing u as i * 0.05f is not an equal replacement.
    for (float u = 0; u < 1; u = u + 0.05f) {
        const double uu = std::pow(static_cast<double>(u), 2);
        const double u4 = 4.0f * u, u6 = 6.0f * u, u2 = 2.0f * u;
        // The derivatives of the four basis functions, which weight the points and tangents into a
        // velocity.
        const double w0 = 6 * uu - u6, w1 = 3 * uu - u4 + 1, w2 = u6 - 6 * uu, w3 = 3 * uu - u2;
        auto speed = [&](float a, float b, float c, float d) {
            return static_cast<float>(w0 * a + w1 * b + w2 * c + w3 * d);
        };
        const float x = speed(p0.x, m0.x, p1.x, m1.x), y = speed(p0.y, m0.y, p1.y, m1.y),
                    z = speed(p0.z, m0.z, p1.z, m1.z);
        sum = sum + std::sqrt(x * x + y * y + z * z);
    }
    // Without the factor 0.05 the sum is about twenty times the length, which spaces samples
    // roughly 0.05 apart. Segment 0, 9 units long, gives about 182.4.
    return sum;
}

// An entry of segmentEnds is also the index at which the next segment's samples begin.
struct ReferenceTrack {
    std::vector<Vec3> positions;
    std::vector<size_t> segmentEnds;  // samples so far after each segment
};

ReferenceTrack SampleReference() {
    ReferenceTrack track;
    for (int i = 0; i < 35; ++i) {
        const Row& a = TRACK[i];
        // The remainder joins point 34 back to point 0, which closes the track.
        const Row& b = TRACK[(i + 1) % 35];
        // The fraction is cut off, not rounded: 182.4 gives 182 samples.
        const int m = static_cast<int>(ReferenceLength(a.position, a.tangent, b.position, b.tangent));
        // Starting at 1 leaves out t = 0, so a point shared by two segments is sampled once, as
        // the end of the earlier one.
        for (int j = 1; j <= m; ++j)
            track.positions.push_back(ReferenceHermite(a.position, a.tangent, b.position, b.tangent,
                                                       static_cast<float>(j) / static_cast<float>(m)));
        track.segmentEnds.push_back(track.positions.size());
    }
    return track;
}

// Each test gets a newly built scene, so edits to a point do not carry over to another test.
class BuiltTrack : public ::testing::Test {
protected:
    void SetUp() override { scene.CreateTrack(); }
    FinalScene scene;
};
}  // namespace

TEST_F(BuiltTrack, HoldsTheThirtyFivePointsOfTheTable) {
    ASSERT_EQ(scene.trackPointCount, 35);
    ASSERT_EQ(scene.trackPoints.size(), 35u);
    for (int k = 0; k < 35; ++k) {
        SCOPED_TRACE(k);
        const TrackPoint& point = scene.trackPoints.at(k);
        ExpectVecNear(point.marker.position, TRACK[k].position, 0);
        ExpectVecNear(point.tangent, TRACK[k].tangent, 0);
        EXPECT_EQ(point.angle, TRACK[k].angle);
        EXPECT_EQ(point.marker.meshIndex, 2);
        EXPECT_EQ(point.marker.programIndex, ProgramId::Default);
        EXPECT_EQ(point.marker.color.x, 0.5f);
        EXPECT_EQ(point.marker.color.y, 1.0f);
        EXPECT_TRUE(point.marker.dayCycle);
        EXPECT_EQ(point.marker.primitive, GL_TRIANGLES);
    }
}

TEST_F(BuiltTrack, HasSixBlueCarsTheFrontOneOnSample30AndPillarsForEvery200Samples) {
    ASSERT_EQ(scene.cars.size(), 6u);
    for (const RenderObject& car : scene.cars) {
        EXPECT_EQ(car.meshIndex, 2);
        EXPECT_EQ(car.programIndex, ProgramId::Default);
        EXPECT_EQ(car.color.x, 0.2f);
        EXPECT_EQ(car.color.y, 0.5f);
        EXPECT_EQ(car.color.z, 1.0f);
        EXPECT_EQ(car.scale.y, 1.0f);
        EXPECT_FALSE(car.dayCycle);
        EXPECT_EQ(car.primitive, GL_TRIANGLES);
    }
    ExpectVecNear(scene.cars[0].position, scene.samples[30].position, 0);
    EXPECT_EQ(scene.carIndex, 30);
    EXPECT_EQ(scene.speed, 0.5);

    // Whole-number division: 8729 / 200 = 43, plus 10 makes 53 pillars.
    EXPECT_EQ(scene.pillars.size(), SAMPLE_COUNT / 200 + 10);
    for (const RenderObject& pillar : scene.pillars) {
        EXPECT_EQ(pillar.meshIndex, 1);
        EXPECT_EQ(pillar.color.x, 4.0f);
        EXPECT_EQ(pillar.color.w, 1.0f);
        EXPECT_EQ(pillar.stacks, 1);
        EXPECT_EQ(pillar.slices, 1);
    }
}

TEST_F(BuiltTrack, SamplesMatchASecondComputationOfTheHermiteTrack) {
    EXPECT_EQ(scene.samples.size(), SAMPLE_COUNT);
    EXPECT_EQ(scene.stationEnd, STATION_END);
    EXPECT_EQ(scene.brakeStart, BRAKE_START);

    const ReferenceTrack reference = SampleReference();
    ASSERT_EQ(reference.positions.size(), SAMPLE_COUNT);
    EXPECT_EQ(reference.segmentEnds[4], static_cast<size_t>(STATION_END));
    EXPECT_EQ(reference.segmentEnds[31], static_cast<size_t>(BRAKE_START));
    for (size_t i = 0; i < SAMPLE_COUNT; ++i) {
        SCOPED_TRACE(i);
        ExpectVecNear(scene.samples[i].position, reference.positions[i], 0);
        // One extra or missing sample shifts all later ones, so the first mismatch is reported and
        // the rest skipped.
        if (HasFailure()) break;
    }
}

TEST_F(BuiltTrack, EverySegmentRunsOverTInZeroToOneAndEndsOnItsPoint) {
    // Null at the start of each segment, because t drops from 1 back to a small value there and
    // must rise only within a segment.
    const TrackSample* previous = nullptr;
    int segment = 0;
    for (const TrackSample& s : scene.samples) {
        ASSERT_GT(s.t, 0.0f);
        ASSERT_LE(s.t, 1.0f);
        // Compares addresses: a sample refers to the track's own points, not to copies of them.
        ASSERT_EQ(s.from, &scene.trackPoints.at(segment));
        ASSERT_EQ(s.to, &scene.trackPoints.at((segment + 1) % 35));
        if (previous) {
            ASSERT_GT(s.t, previous->t);
        }
        previous = &s;
        // An exact comparison works because the last t of a segment is m / m.
        if (s.t == 1.0f) {
            ExpectVecNear(s.position, s.to->marker.position, 0);
            ++segment;
            previous = nullptr;
        }
    }
    // Reached only if each segment, including the closing one back to point 0, had a sample at
    // exactly t = 1.
    EXPECT_EQ(segment, 35);

    // The list starts just after point 0, never on it.
    const Vec3 first = scene.samples.front().position, start = TRACK[0].position;
    const float gap = std::hypot(first.x - start.x, first.y - start.y, first.z - start.z);
    EXPECT_GT(gap, 0.0f);
    // The first step is about 1/182 of a segment that starts at speed 10, so roughly 0.055.
    EXPECT_LT(gap, 0.1f);
}

TEST_F(BuiltTrack, EditedPointReshapesTheNextSampling) {
    const std::vector<TrackSample> before = scene.samples;
    scene.trackPoints.at(3).marker.position.y = 25;
    scene.SampleTrack();
    // Only segments 2 and 3 touch point 3; the station before them is unchanged.
    for (size_t i = 0; i < 200; ++i) ExpectVecNear(scene.samples[i].position, before[i].position, 0);
    // Raising point 3 from 21 to 25 changes the lengths of segments 2 and 3, and with them the
    // sample count up to point 5.
    EXPECT_NE(scene.stationEnd, STATION_END);

    scene.trackPoints.at(3).marker.position.y = 21;
    scene.SampleTrack();
    ASSERT_EQ(scene.samples.size(), SAMPLE_COUNT);
    EXPECT_EQ(scene.stationEnd, STATION_END);
    // With the old height back, each position must match the first sampling exactly, so nothing of
    // the edited track may linger.
    for (size_t i = 0; i < SAMPLE_COUNT; ++i) ExpectVecNear(scene.samples[i].position, before[i].position, 0);
}
