// Curve evaluation in double precision with one rounding to float per coordinate.
#include "curves/spline.hpp"

#include <cmath>
#include <exception>

namespace {
// Basis weights of one cubic segment at one parameter value.
struct Weights {
    // Order matters: Hermite weights go with start position, start tangent, end position, end
    // tangent; Catmull-Rom weights go with four successive points. Calls to Blend must pass the
    // values in that order.
    double w0, w1, w2, w3;
};

// At t = 0 the weights are 1, 0, 0, 0 and at t = 1 they are 0, 0, 1, 0, so the curve meets both
// end positions exactly. Halfway they are 0.5, 0.125, 0.5, -0.125.
Weights HermiteWeights(float tf) {
    const double t = tf;
    const double t3 = std::pow(t, 3);
    const double t2 = std::pow(t, 2);
    return {2 * t3 - 3 * t2 + 1, t3 - 2 * t2 + t, 3 * t2 - 2 * t3, t3 - t2};
}

double Blend(const Weights& w, float a, float b, float c, float d) {
    return w.w0 * static_cast<double>(a) + w.w1 * static_cast<double>(b) + w.w2 * static_cast<double>(c) +
           w.w3 * static_cast<double>(d);
}

// Includes both ends: lineCount 4 gives five samples at t = 0, 0.25, 0.5, 0.75 and 1. lineCount
// must be at least 1, since 0 would divide 0 by 0.
void AppendSegment(std::vector<Vec2>& samples, int lineCount, const ControlPoint& a, const ControlPoint& b) {
    for (int j = 0; j <= lineCount; ++j)
        samples.push_back(EvaluateHermite(a, b, static_cast<float>(j) / static_cast<float>(lineCount)));
}

// Samples only the stretch from p1 to p2; p0 and p3 just steer it.
void AppendSegment(std::vector<Vec2>& samples, int lineCount, const ControlPoint& p0, const ControlPoint& p1,
                   const ControlPoint& p2, const ControlPoint& p3) {
    for (int j = 0; j <= lineCount; ++j)
        samples.push_back(
            EvaluateCatmullRom(p0, p1, p2, p3, static_cast<float>(j) / static_cast<float>(lineCount)));
}
}  // namespace

Vec2 EvaluateHermite(const ControlPoint& a, const ControlPoint& b, float t) {
    const Weights w = HermiteWeights(t);
    return {static_cast<float>(Blend(w, a.position.x, a.tangent.x, b.position.x, b.tangent.x)),
            static_cast<float>(Blend(w, a.position.y, a.tangent.y, b.position.y, b.tangent.y))};
}

// The weights are twice the final ones, and the 0.5 below halves the sum before it is rounded. At
// t = 0 they are 0, 2, 0, 0, which gives p1; at t = 1 they are 0, 0, 2, 0, which gives p2.
Vec2 EvaluateCatmullRom(const ControlPoint& p0, const ControlPoint& p1, const ControlPoint& p2,
                        const ControlPoint& p3, float tf) {
    const double t = tf;
    const double t3 = std::pow(t, 3);
    const double t2 = std::pow(t, 2);
    const Weights w{2 * t2 - t3 - t, 3 * t3 - 5 * t2 + 2, 4 * t2 - 3 * t3 + t, t3 - t2};
    return {static_cast<float>(0.5 * Blend(w, p0.position.x, p1.position.x, p2.position.x, p3.position.x)),
            static_cast<float>(0.5 * Blend(w, p0.position.y, p1.position.y, p2.position.y, p3.position.y))};
}

Vec3 EvaluateHermite3D(const Vec3& p0, const Vec3& m0, const Vec3& p1, const Vec3& m1, float t) {
    if (!(t >= 0 && t <= 1)) throw std::exception();  // written so that NaN is refused too
    const Weights w = HermiteWeights(t);
    return {static_cast<float>(Blend(w, p0.x, m0.x, p1.x, m1.x)), static_cast<float>(Blend(w, p0.y, m0.y, p1.y, m1.y)),
            static_cast<float>(Blend(w, p0.z, m0.z, p1.z, m1.z))};
}

// Adds up the length of the curve's derivative at evenly spaced parameters from u = 0. A straight
// unit segment with matching unit tangents has speed 1 throughout and so returns about 20. The
// result grows as STEP shrinks, so changing STEP rescales what callers get.
float EstimateHermiteLength(const Vec3& p0, const Vec3& m0, const Vec3& p1, const Vec3& m1) {
    constexpr float STEP = 0.05f;
    float sum = 0;
    for (float u = 0; u < 1; u += STEP) {
        const double u2 = std::pow(static_cast<double>(u), 2);
        // The linear terms are single-precision products, widened before they meet the double squares.
        const double fourU = 4.0f * u, sixU = 6.0f * u, twoU = 2.0f * u;
        // These are the derivatives of the HermiteWeights polynomials, in the same order. The
        // first and third cancel, so moving both end points together leaves the speed unchanged up
        // to rounding.
        const Weights dw{6 * u2 - sixU, 3 * u2 - fourU + 1, sixU - 6 * u2, 3 * u2 - twoU};
        const float dx = static_cast<float>(Blend(dw, p0.x, m0.x, p1.x, m1.x));
        const float dy = static_cast<float>(Blend(dw, p0.y, m0.y, p1.y, m1.y));
        const float dz = static_cast<float>(Blend(dw, p0.z, m0.z, p1.z, m1.z));
        sum += Length({dx, dy, dz});
    }
    return sum;
}

// Replaces the contents of samples. Three points with lineCount 10 give 22 samples, or 33 with
// loop.
void SampleHermiteCurve(const ControlPointStore& points, bool loop, int lineCount, std::vector<Vec2>& samples) {
    samples.clear();
    const int32_t n = points.Count();
    for (int32_t i = 1; i < n; ++i) AppendSegment(samples, lineCount, points.At(i), points.At(i + 1));
    // An empty store has no closing segment; a single point closes onto itself.
    if (loop && n >= 1) AppendSegment(samples, lineCount, points.At(n), points.At(1));
}

// Slides a window of four points along the store. Five points draw 2 to 3 and 3 to 4; loop adds 4
// to 5, 5 to 1 and 1 to 2. Fewer than four points without loop leave samples empty.
void SampleCatmullRomCurve(const ControlPointStore& points, bool loop, int lineCount, std::vector<Vec2>& samples) {
    samples.clear();
    const int32_t n = points.Count();
    for (int32_t i = 1; i <= n - 3; ++i)
        AppendSegment(samples, lineCount, points.At(i), points.At(i + 1), points.At(i + 2), points.At(i + 3));
    // The closing window needs three distinct points before the wrap and three after it.
    if (!loop || n < 3) return;
    // The last three points followed by the first three. With exactly three points both halves
    // name the same ones, and the closing segments alone form the whole curve.
    const ControlPoint* window[6] = {&points.At(n - 2), &points.At(n - 1), &points.At(n),
                                     &points.At(1),     &points.At(2),     &points.At(3)};
    // k is the window slot where a segment ends, so the three passes draw slots 1 to 2, 2 to 3 and
    // 3 to 4.
    for (int k = 2; k <= 4; ++k)
        AppendSegment(samples, lineCount, *window[k - 2], *window[k - 1], *window[k], *window[k + 1]);
}
