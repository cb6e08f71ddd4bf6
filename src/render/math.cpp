// Vector and matrix operations; straight-line arithmetic with no allocation.
#include "render/math.hpp"

#include <cmath>

// Builds and combines the matrices used for cameras, lights and objects. Storage is m[column][row]
// and vectors are columns, so in a product the right-hand matrix acts first. Functions that fill
// part of a matrix need Mat4 to start zeroed. Degenerate input is not caught here: a zero-length
// vector or a singular matrix passes non-finite values on to whatever uses the result.
Mat4 Mat4::Identity() { return Diagonal(1, 1, 1, 1); }

Mat4 Mat4::Diagonal(float a, float b, float c, float d) {
    Mat4 r;
    r.m[0][0] = a;
    r.m[1][1] = b;
    r.m[2][2] = c;
    r.m[3][3] = d;
    return r;
}

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 operator*(float s, const Vec3& a) { return a * s; }
Vec3& operator+=(Vec3& a, const Vec3& b) { return a = a + b; }
Vec3& operator-=(Vec3& a, const Vec3& b) { return a = a - b; }

Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int j = 0; j < 4; ++j)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of a times column of b. The sum goes into a separate matrix, so m = Multiply(m,
            // x) works.
            for (int k = 0; k < 4; ++k) sum += a.m[k][row] * b.m[j][k];
            r.m[j][row] = sum;
        }
    return r;
}

// No division by w happens here; a caller that needs a point after a projection divides by w
// itself, as Light::Update does.
Vec4 Multiply(const Mat4& m, const Vec4& v) {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += m.m[k][row] * in[k];
    return {out[0], out[1], out[2], out[3]};
}

Mat4 LookAt(const Vec3& eye, const Vec3& center, const Vec3& up) {
    const Vec3 f = Normalize(center - eye);
    // Looking along up makes this cross product zero and the normalised side NaN, which spreads
    // through the view. Light::ViewUp exists to avoid that.
    const Vec3 s = Normalize(Cross(f, up));
    // Already unit length, because s and f are perpendicular unit vectors.
    const Vec3 u = Cross(s, f);
    Mat4 r = Mat4::Identity();
    r.m[0][0] = s.x; r.m[0][1] = u.x; r.m[0][2] = -f.x;
    r.m[1][0] = s.y; r.m[1][1] = u.y; r.m[1][2] = -f.y;
    r.m[2][0] = s.z; r.m[2][1] = u.z; r.m[2][2] = -f.z;
    r.m[3][0] = -Dot(s, eye);
    r.m[3][1] = -Dot(u, eye);
    // The view looks down -Z. With the eye at (0, 0, 5) facing the origin, f is (0, 0, -1) and
    // this entry is -5, so the origin lands 5 in front.
    r.m[3][2] = Dot(f, eye);
    return r;
}

Mat4 Frustum(float l, float r, float b, float t, float n, float f) {
    Mat4 p;
    p.m[0][0] = 2 * n / (r - l);
    p.m[1][1] = 2 * n / (t - b);
    p.m[2][0] = (r + l) / (r - l);
    p.m[2][1] = (t + b) / (t - b);
    // Maps eye depth -n to -1 and -f to 1 after the divide. With n = 2 and f = 500, z = -2 gives
    // clip z -2 over w 2, and z = -500 gives 500 over 500. Needs n and f to differ.
    p.m[2][2] = -(f + n) / (f - n);
    // Puts -z into w, which makes distant points shrink in the divide.
    p.m[2][3] = -1;
    p.m[3][2] = -2 * f * n / (f - n);
    return p;
}

namespace {
// Column c of m scaled by k, added to acc.
void AddScaledColumn(float acc[4], const Mat4& m, int c, float k) {
    for (int row = 0; row < 4; ++row) acc[row] += m.m[c][row] * k;
}
}  // namespace

// Returns m times the rotation, so the turn happens before m. The angle is in radians and the axis
// may have any length except zero, which yields NaN; Light::UpdateMarker replaces its matrix in
// that case.
Mat4 Rotate(const Mat4& m, float angle, const Vec3& axis) {
    const Vec3 a = Normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec3 t = (1 - c) * a;
    // Each entry is one column of the rotation. A quarter turn about +Z makes the first (0, 1, 0),
    // so +X goes to +Y.
    const Vec3 rot[3] = {
        {c + t.x * a.x, t.x * a.y + s * a.z, t.x * a.z - s * a.y},
        {t.y * a.x - s * a.z, c + t.y * a.y, t.y * a.z + s * a.x},
        {t.z * a.x + s * a.y, t.z * a.y - s * a.x, c + t.z * a.z},
    };
    Mat4 r;
    for (int col = 0; col < 3; ++col) {
        AddScaledColumn(r.m[col], m, 0, rot[col].x);
        AddScaledColumn(r.m[col], m, 1, rot[col].y);
        AddScaledColumn(r.m[col], m, 2, rot[col].z);
    }
    // A rotation leaves the origin in place, so m's translation column carries over.
    for (int row = 0; row < 4; ++row) r.m[3][row] = m.m[3][row];
    return r;
}

Mat4 Translate(const Mat4& m, const Vec3& v) {
    Mat4 r = m;
    for (int row = 0; row < 4; ++row)
        r.m[3][row] = m.m[0][row] * v.x + m.m[1][row] * v.y + m.m[2][row] * v.z + m.m[3][row];
    return r;
}

Mat4 Scale(const Vec3& s) { return Mat4::Diagonal(s.x, s.y, s.z, 1); }

Mat4 Transpose(const Mat4& m) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m.m[row][c];
    return r;
}

namespace {
// Determinant of the 3x3 minor of m without row `skipRow` and column `skipCol`.
float Minor(const Mat4& m, int skipRow, int skipCol) {
    float a[3][3];
    for (int c = 0, ci = 0; c < 4; ++c) {
        if (c == skipCol) continue;
        for (int row = 0, ri = 0; row < 4; ++row) {
            if (row == skipRow) continue;
            a[ci][ri++] = m.m[c][row];
        }
        // Advances past kept columns alone, packing the remaining nine entries into a.
        ++ci;
    }
    return a[0][0] * (a[1][1] * a[2][2] - a[2][1] * a[1][2]) -
           a[1][0] * (a[0][1] * a[2][2] - a[2][1] * a[0][2]) +
           a[2][0] * (a[0][1] * a[1][2] - a[1][1] * a[0][2]);
}
}  // namespace

// Adjugate over determinant; a singular matrix gives non-finite entries, as callers expect.
Mat4 Inverse(const Mat4& m) {
    Mat4 cof;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            const float sign = ((row + c) % 2 == 0) ? 1.0f : -1.0f;
            cof.m[c][row] = sign * Minor(m, row, c);
        }
    float det = 0;
    // Expands along row 0, reusing cofactors already computed. For Diagonal(2, 2, 2, 1) the first
    // cofactor is 4 and det is 8, giving 0.5 in the inverse.
    for (int c = 0; c < 4; ++c) det += m.m[c][0] * cof.m[c][0];
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = cof.m[row][c] / det;  // transposed cofactors
    return r;
}

float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float Distance(const Vec3& a, const Vec3& b) { return Length(a - b); }

Vec3 Normalize(const Vec3& v) {
    const float len = Length(v);
    return {v.x / len, v.y / len, v.z / len};
}

Vec3 DirectionFromAngles(float yawDegrees, float pitchDegrees) {
    const float p = pitchDegrees * DEG_TO_RAD;
    const float y = yawDegrees * DEG_TO_RAD;
    // Yaw 0 faces +X and yaw 270 faces -Z, the light's starting direction; positive pitch tilts
    // towards +Y.
    return Normalize({std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)});
}

// Order matters: X cross Y is +Z, and swapping the arguments flips the sign. Parallel inputs give
// zero.
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
