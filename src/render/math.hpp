// Single-precision vectors and column-major 4x4 matrices for building view, projection and model matrices.
#pragma once

// The rounded constants the whole system is built on; every stored angle and shape follows from these.
constexpr float PI = 3.14159f;
constexpr float HALF_PI = 1.570795f;       // a quarter turn
constexpr float TWO_PI = 6.28318f;         // a full turn
constexpr float QUARTER_PI = 0.7853975f;   // default field of view of the light
constexpr float SIXTEENTH_PI = 0.19634938f;  // smallest torus sweep, smallest light field of view
constexpr float THREE_QUARTER_PI = 2.3561925f;
constexpr float DEG_TO_RAD = PI / 180.0f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Column-major: m[c][r] is row r of column c; passed to GL untransposed.
struct Mat4 {
    float m[4][4] = {};

    static Mat4 Identity();
    static Mat4 Diagonal(float a, float b, float c, float d);
    const float* Data() const { return &m[0][0]; }
    float* operator[](int column) { return m[column]; }
    const float* operator[](int column) const { return m[column]; }
};

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a);
Vec3 operator*(const Vec3& a, float s);
Vec3 operator*(float s, const Vec3& a);
Vec3& operator+=(Vec3& a, const Vec3& b);
Vec3& operator-=(Vec3& a, const Vec3& b);

Mat4 Multiply(const Mat4& a, const Mat4& b);
Vec4 Multiply(const Mat4& m, const Vec4& v);
Mat4 LookAt(const Vec3& eye, const Vec3& center, const Vec3& up);
Mat4 Frustum(float left, float right, float bottom, float top, float near, float far);
Mat4 Rotate(const Mat4& m, float angle, const Vec3& axis);
Mat4 Translate(const Mat4& m, const Vec3& v);
Mat4 Scale(const Vec3& s);
Mat4 Inverse(const Mat4& m);
Mat4 Transpose(const Mat4& m);
float Length(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
Vec3 Normalize(const Vec3& v);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);
// The unit viewing direction of a yaw and a pitch in degrees (yaw 270, pitch 0 looks along -z; pitch up is
// +y).
Vec3 DirectionFromAngles(float yawDegrees, float pitchDegrees);
