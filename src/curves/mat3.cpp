// 3x3 matrix construction and products in single precision.
#include "curves/mat3.hpp"

#include <cmath>

Mat3 Mat3::FromColumns(const float (&c0)[3], const float (&c1)[3], const float (&c2)[3]) {
    Mat3 r;
    for (int row = 0; row < 3; ++row) {
        r.m[0][row] = c0[row];
        r.m[1][row] = c1[row];
        r.m[2][row] = c2[row];
    }
    return r;
}

// The offset sits in the third column, so TransformPoint adds it to each point in full.
Mat3 Mat3::Translation(float x, float y) { return FromColumns({1, 0, 0}, {0, 1, 0}, {x, y, 1}); }

// Counter-clockwise where y points up: a quarter turn sends (1, 0) to about (0, 1).
Mat3 Mat3::Rotation(float radians) {
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    return FromColumns({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

Mat3 Mat3::Scaling(float sx, float sy) { return FromColumns({sx, 0, 0}, {0, sy, 0}, {0, 0, 1}); }

// The product applies b first, then a: a translation by (5, 0) times a scaling by 2 sends (1, 0)
// to (7, 0), while the swapped order gives (12, 0).
Mat3 Multiply(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += a.m[k][row] * b.m[column][k];
            r.m[column][row] = sum;
        }
    return r;
}

// The bottom row is never read and there is no divide, so m must keep 0 0 1 there, as the builders
// above do.
Vec2 TransformPoint(const Mat3& m, const Vec2& p) {
    return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0], m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1]};
}
