// The eye as the solution of three linear equations, by Cramer's rule in double precision.
#include "render/eye_of.hpp"

namespace {
double Determinant(const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}
}  // namespace

Vec3 EyeOf(const Mat4& m) {
    // Rows x, y and w of m (column-major: m[column][row]) applied to (p, 1) give 0.
    const int rows[3] = {0, 1, 3};
    double a[3][3], b[3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) a[r][c] = m[c][rows[r]];
        b[r] = -static_cast<double>(m[3][rows[r]]);
    }
    const double determinant = Determinant(a);
    double eye[3];
    for (int unknown = 0; unknown < 3; ++unknown) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) replaced[r][c] = c == unknown ? b[r] : a[r][c];
        eye[unknown] = Determinant(replaced) / determinant;
    }
    return {static_cast<float>(eye[0]), static_cast<float>(eye[1]), static_cast<float>(eye[2])};
}
