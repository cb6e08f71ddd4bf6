// The drawable object record shared by all 3D scenes, and the global table of twelve objects.
#pragma once

#include <GL/glew.h>

#include <cstdint>

#include "render/math.hpp"

struct RenderObject {
    int32_t meshIndex = 0;
    uint32_t programIndex = 0;
    Vec4 color{1, 1, 1, 1};
    bool isLight = false;
    Mat4 model;         // sent as "rotMat"
    Mat4 normalMatrix;  // sent as "nrmMat"
    int32_t stacks = 0;
    int32_t slices = 0;
    float startAngle = 0;
    float endAngle = 0;
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool toon = false;
    bool fog = false;
    bool dayCycle = false;  // fog colour and distances come from the final scene's day cycle
    int32_t primitive = GL_TRIANGLES;
    Vec3 angles{0, 0, 0};  // radians about X, Y, Z

    // model = T * Rx * Ry * Rz * S; normalMatrix = transpose(inverse(model)).
    void UpdateTransform();
};

constexpr int OBJECT_COUNT = 12;
extern RenderObject objects[OBJECT_COUNT];
