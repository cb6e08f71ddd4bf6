// Column-major 3x3 float matrices for 2D transforms in homogeneous coordinates (x, y, 1).
#pragma once

#include "curves/vec2.hpp"

// m[c][r] is row r of column c; passed to GL untransposed.
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 Identity() { return Mat3{}; }
    static Mat3 FromColumns(const float (&c0)[3], const float (&c1)[3], const float (&c2)[3]);
    static Mat3 Translation(float x, float y);
    // cos and sin are taken in double precision from the float angle and rounded to float.
    static Mat3 Rotation(float radians);
    static Mat3 Scaling(float sx, float sy);

    const float* Data() const { return &m[0][0]; }
};

Mat3 Multiply(const Mat3& a, const Mat3& b);
// The x and y of m × (p.x, p.y, 1).
Vec2 TransformPoint(const Mat3& m, const Vec2& p);
