// Two-float vector for 2D drawing and curve editing, in window pixels.
#pragma once

#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }

// Euclidean length in single precision (pick distances are compared in float).
inline float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
