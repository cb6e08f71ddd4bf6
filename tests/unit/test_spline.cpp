// Hermite and Catmull-Rom evaluation, the length estimate and the sample layout of whole curves.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <vector>

#include "curves/spline.hpp"
#include "support/expect_math.hpp"

namespace {
// Evaluates single curve points against values worked out by hand or in higher precision, then
// samples whole curves from a ControlPointStore and checks how many samples come out and in what
// order. Point and Row build the inputs; keys in the store start at 1 and follow the order of
// Append. A sampler writes lineCount + 1 samples per segment with both ends included, so a joint
// between two segments appears twice. The size and index arithmetic below depends on that.
ControlPoint Point(float x, float y, float tx = 0, float ty = 0) { return {{x, y}, {tx, ty}, false, false}; }

struct ParameterCase {
    float t;
    float x, y;
};

TEST(EvaluateHermite, PassesThroughEndsAndBendsBetweenThem) {
    const ControlPoint a = Point(300, 400, 100, 0);
    const ControlPoint b = Point(700, 400, 0, 100);
    // At t = 0.5 both ends weigh 1/2 and the tangents 1/8 and -1/8. So x = 500 + 100/8 = 512.5 and
    // y = 400 - 100/8 = 387.5.
    for (const ParameterCase& c : {ParameterCase{0, 300, 400}, {1, 700, 400}, {0.5f, 512.5f, 387.5f}}) {
        SCOPED_TRACE(c.t);
        ExpectVecEq(EvaluateHermite(a, b, c.t), {c.x, c.y});
    }
}

TEST(EvaluateCatmullRom, RunsFromSecondToThirdPoint) {
    const ControlPoint p[4] = {Point(300, 350), Point(400, 450), Point(600, 450), Point(700, 350)};
    // At t = 0.5 the weights are -1/16, 9/16, 9/16 and -1/16, so y = (9 * 900 - 700) / 16 = 462.5.
    // The curve rises above the two middle points.
    for (const ParameterCase& c : {ParameterCase{0, 400, 450}, {1, 600, 450}, {0.5f, 500, 462.5f}}) {
        SCOPED_TRACE(c.t);
        ExpectVecEq(EvaluateCatmullRom(p[0], p[1], p[2], p[3], c.t), {c.x, c.y});
    }
}

TEST(EvaluateCatmullRom, IgnoresTangents) {
    const Vec2 plain = EvaluateCatmullRom(Point(0, 0), Point(1, 2), Point(3, 5), Point(4, 4), 0.3f);
    const Vec2 withTangents =
        EvaluateCatmullRom(Point(0, 0, 9, 9), Point(1, 2, -5, 3), Point(3, 5, 7, 7), Point(4, 4, 1, 1), 0.3f);
    // Exact equality: a tangent must not enter the result even with a tiny weight.
    EXPECT_EQ(plain, withTangents);
}

// Large coordinates with small differences: a float evaluation loses the fraction, a double one with a
// single rounding at the end matches a long double reference to the last bit.
TEST(EvaluateHermite, RoundsOnlyOnceAtTheEnd) {
    // From 1048576, which is 2 to the 20th, neighbouring floats are 0.125 apart, so rounding in
    // the middle of the sum would show in the result.
    const ControlPoint a = Point(1048576.0f, -3.25f, 7.125f, 1000.5f);
    const ControlPoint b = Point(1048577.5f, 8.0f, -3.0f, -2.75f);
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
        // Widened from the float, so the reference uses the same rounded parameter as the tested
        // function rather than the decimal 0.1.
        const long double lt = t;
        const long double h00 = 2 * lt * lt * lt - 3 * lt * lt + 1, h10 = lt * lt * lt - 2 * lt * lt + lt;
        const long double h01 = 3 * lt * lt - 2 * lt * lt * lt, h11 = lt * lt * lt - lt * lt;
        const float x = static_cast<float>(h00 * a.position.x + h10 * a.tangent.x + h01 * b.position.x +
                                           h11 * b.tangent.x);
        const float y = static_cast<float>(h00 * a.position.y + h10 * a.tangent.y + h01 * b.position.y +
                                           h11 * b.tangent.y);
        SCOPED_TRACE(t);
        const Vec2 result = EvaluateHermite(a, b, t);
        EXPECT_EQ(result.x, x);
        EXPECT_EQ(result.y, y);
    }
}

TEST(EvaluateHermite3D, AcceptsExactlyTheUnitInterval) {
    const Vec3 p0{0, 0, 0}, m0{1, 2, 3}, p1{4, 5, 6}, m1{-1, 0, 1};
    EXPECT_NO_THROW(EvaluateHermite3D(p0, m0, p1, m1, 0.0f));
    EXPECT_NO_THROW(EvaluateHermite3D(p0, m0, p1, m1, 1.0f));
    // nextafter gives the closest float outside the interval, so a check with even a small
    // tolerance would fail here and on the next line.
    EXPECT_THROW(EvaluateHermite3D(p0, m0, p1, m1, std::nextafter(0.0f, -1.0f)), std::exception);
    EXPECT_THROW(EvaluateHermite3D(p0, m0, p1, m1, std::nextafter(1.0f, 2.0f)), std::exception);
    // Comparisons with NaN are false, so a guard that only asks whether t < 0 or t > 1 would let
    // it through.
    EXPECT_THROW(EvaluateHermite3D(p0, m0, p1, m1, NAN), std::exception) << "NaN is not inside [0, 1] either";
}

TEST(EvaluateHermite3D, MatchesThePlanarCurveInEachCoordinate) {
    const Vec3 r = EvaluateHermite3D({300, 400, 700}, {100, 0, 0}, {700, 400, 300}, {0, 100, 100}, 0.5f);
    EXPECT_FLOAT_EQ(r.x, 512.5f);
    EXPECT_FLOAT_EQ(r.y, 387.5f);
    // z falls from 700 to 300 with tangents 0 and 100, which gives 500 - 100/8 = 487.5.
    EXPECT_FLOAT_EQ(r.z, 487.5f);
}

// When both tangents equal the vector between the ends, the curve is a straight line at constant
// speed. Each sample is then the full length, and the estimate is 20 times it: a relative measure,
// not a distance.
TEST(EstimateHermiteLength, SumsTwentySpeedSamplesWithoutTheStep) {
    // Speed 1 everywhere: twenty samples, not twenty-one, and no multiplication by 0.05.
    EXPECT_NEAR(EstimateHermiteLength({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}), 20.0f, 1e-4f);
    // A diagonal line of length 10 * sqrt(3) walked at constant speed.
    EXPECT_NEAR(EstimateHermiteLength({0, 0, 0}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}), 200 * std::sqrt(3.0f),
                1e-2f);
    EXPECT_FLOAT_EQ(EstimateHermiteLength({5, 5, 5}, {0, 0, 0}, {5, 5, 5}, {0, 0, 0}), 0.0f);
}

// Points get keys 1 to count, at x = 100 * i and y = 10 * i * i, so no two coincide and no three
// lie on a line. That makes a wrong order of segments visible.
ControlPointStore Row(int count) {
    ControlPointStore store;
    for (int i = 1; i <= count; ++i) store.Append(Point(100.0f * i, 10.0f * i * i, 50, -20));
    return store;
}

struct CountCase {
    int points;
    bool loop;
    int lineCount;
    size_t hermiteSamples;
    size_t catmullSamples;
};

TEST(SampleCurves, ProducesLineCountPlusOneSamplesPerSegment) {
    // Hermite has n - 1 open segments and Catmull-Rom n - 3; a loop gives both n. Six points with
    // 5 lines give 5 * 6 = 30 and 3 * 6 = 18 samples open, and 36 each closed. A lone point has a
    // segment only when looped.
    const CountCase cases[] = {
        {0, false, 20, 0, 0},  {0, true, 20, 0, 0},    {1, false, 20, 0, 0},   {1, true, 20, 21, 0},
        {2, false, 20, 21, 0}, {2, true, 20, 42, 0},   {4, false, 20, 63, 21}, {4, true, 20, 84, 84},
        {6, false, 5, 30, 18}, {6, true, 5, 36, 36},   {4, false, 1, 6, 2},    {4, true, 30, 124, 124},
    };
    std::vector<Vec2> samples;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, loop " << c.loop << ", L " << c.lineCount);
        const ControlPointStore store = Row(c.points);
        SampleHermiteCurve(store, c.loop, c.lineCount, samples);
        EXPECT_EQ(samples.size(), c.hermiteSamples);
        // A Catmull-Rom segment takes four points, so that sampler is called only from four up.
        if (c.points >= 4) {
            SampleCatmullRomCurve(store, c.loop, c.lineCount, samples);
            EXPECT_EQ(samples.size(), c.catmullSamples);
        }
    }
}

TEST(SampleCurves, RebuildsTheListFromScratch) {
    // Starts with more entries than the curve needs, so leftovers or appended samples would change
    // the size from 3 + 1.
    std::vector<Vec2> samples(7, Vec2{-1, -1});
    SampleHermiteCurve(Row(2), false, 3, samples);
    ASSERT_EQ(samples.size(), 4u);
    ExpectVecEq(samples[0], {100, 10});
}

// With one line per segment every segment is exactly its two ends, which shows the order of segments.
TEST(SampleCurves, LaysSegmentsOutInCurveOrder) {
    const ControlPointStore store = Row(5);
    auto position = [&](int key) { return store.At(key).position; };
    std::vector<Vec2> samples;

    SampleHermiteCurve(store, true, 1, samples);
    ASSERT_EQ(samples.size(), 10u);
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(samples[2 * s], position(s + 1));
        // The fifth segment closes the loop and ends at key 1.
        EXPECT_EQ(samples[2 * s + 1], position(s == 4 ? 1 : s + 2));
    }

    // Open segments 2-3 and 3-4, then the closing ones 4-5, 5-1 and 1-2.
    SampleCatmullRomCurve(store, true, 1, samples);
    const int order[][2] = {{2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 2}};
    ASSERT_EQ(samples.size(), 10u);
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        ExpectVecEq(samples[2 * s], position(order[s][0]));
        ExpectVecEq(samples[2 * s + 1], position(order[s][1]));
    }
}

TEST(SampleCurves, SinglePointLoopIsAClosedLoopShapedByItsTangent) {
    ControlPointStore store;
    store.Append(Point(500, 400, 100, 0));
    std::vector<Vec2> samples;
    SampleHermiteCurve(store, true, 4, samples);
    ASSERT_EQ(samples.size(), 5u);
    // The one segment starts and ends at the same point, so the list closes on itself exactly.
    EXPECT_EQ(samples.front(), samples.back());
    ExpectVecEq(samples[2], {500, 400});  // the tangent terms cancel halfway round
    // At a quarter of the way the tangent weights are 9/64 and -3/64, which moves x by 100 * 6/64
    // = 9.375.
    EXPECT_NE(samples[1], samples[0]);
}

TEST(ControlPointStore, RefusesKeysOutsideTheStore) {
    ControlPointStore store = Row(2);
    // Keys run from 1 to Count(), so 0 is refused just as the key after the last one is.
    EXPECT_THROW(store.At(0), std::out_of_range);
    EXPECT_THROW(store.At(3), std::out_of_range);
    store.RemoveLast();
    store.RemoveLast();
    // On an empty store even the first key must throw.
    EXPECT_EQ(store.Count(), 0);
    EXPECT_THROW(store.At(1), std::out_of_range);
}
}  // namespace
