// Hermite and Catmull-Rom evaluation, the control-point store, and sampling of whole curves into polylines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "curves/vec2.hpp"
#include "render/math.hpp"

// The two kinds of curve: Hermite points carry their own tangents, Catmull-Rom points take them from
// their neighbours.
enum class CurveType { Hermite, CatmullRom };

// The open Catmull-Rom curve needs two steering end points around at least one drawn segment.
constexpr int32_t MIN_CATMULL_POINTS = 4;

struct ControlPoint {
    Vec2 position;
    Vec2 tangent;  // pixels per unit of the curve parameter; Catmull-Rom keeps it at (0, 0)
    bool draggingPosition = false;
    bool draggingTangent = false;
};

// The points of one curve in curve order, addressed 1 … Count(); only the last point can be removed.
class ControlPointStore {
public:
    ControlPointStore() = default;
    ControlPointStore(std::initializer_list<ControlPoint> points) : points(points) {}

    int32_t Count() const { return static_cast<int32_t>(points.size()); }
    // Point `key` (1-based); a key outside 1 … Count() throws std::out_of_range instead of reading garbage.
    ControlPoint& At(int32_t key) { return points.at(Index(key)); }
    const ControlPoint& At(int32_t key) const { return points.at(Index(key)); }
    ControlPoint& Last() { return At(Count()); }

    void Append(const ControlPoint& point) { points.push_back(point); }
    void RemoveLast() { points.pop_back(); }

private:
    static size_t Index(int32_t key) { return static_cast<size_t>(key) - 1; }

    std::vector<ControlPoint> points;
};

// The weights and sums run in double precision and each coordinate is rounded to float once at the end,
// so results match a reference computed the same way bit for bit.
Vec2 EvaluateHermite(const ControlPoint& a, const ControlPoint& b, float t);
Vec2 EvaluateCatmullRom(const ControlPoint& p0, const ControlPoint& p1, const ControlPoint& p2,
                        const ControlPoint& p3, float t);
// Throws std::exception (no message) when t is outside [0, 1] or NaN.
Vec3 EvaluateHermite3D(const Vec3& p0, const Vec3& m0, const Vec3& p1, const Vec3& m1, float t);
// Sum of 20 speed samples, deliberately not multiplied by the 0.05 step: about 20 times the arc length.
float EstimateHermiteLength(const Vec3& p0, const Vec3& m0, const Vec3& p1, const Vec3& m1);

// Each segment contributes lineCount + 1 samples including both ends, so segment s starts at
// s * (lineCount + 1) and shared joints appear twice; the curve drawing relies on this layout.
void SampleHermiteCurve(const ControlPointStore& points, bool loop, int lineCount, std::vector<Vec2>& samples);
// Open segments run from point 2 to point n - 1; with loop three more segments close the curve.
void SampleCatmullRomCurve(const ControlPointStore& points, bool loop, int lineCount, std::vector<Vec2>& samples);
