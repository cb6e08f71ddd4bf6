// The drawable object record shared by all 3D scenes, and the global table of twelve objects.
#pragma once

#include <GL/glew.h>

#include <cstdint>

#include "render/math.hpp"
#include "render/shader_program_table.hpp"

struct RenderObject {
    int32_t meshIndex = 0;
    ProgramId programIndex = ProgramId::Default;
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

// What the Default program's fragment stage draws, sent as "surface". The final scene's sun, moon and pillars
// are told apart by the colours of their rows, which lie beyond the usual range.
enum class Surface : int32_t { Plain = 0, Sun = 1, Moon = 2, Pillar = 3 };
constexpr Vec4 SUN_COLOR{2, 2, 2, 2};
constexpr Vec4 MOON_COLOR{3, 3, 3, 3};
constexpr Vec4 PILLAR_COLOR{4, 4, 4, 1};
Surface SurfaceOf(const RenderObject& object);

constexpr int OBJECT_COUNT = 12;
extern RenderObject objects[OBJECT_COUNT];
// Restores every row of `objects` to the one the program starts with.
void ResetObjects();
// Restores rows first .. end - 1 only (one scene's rows).
void ResetObjectRows(int32_t first, int32_t end);

// Named rows of `objects`; rows 0 to 6 are the Model scene's shapes (plane, cube, sphere, cylinder, cone,
// torus, icosahedron).
constexpr int32_t SCENE_OBJECT_COUNT = 7;
constexpr int32_t TORUS_OBJECT = 5;
constexpr int32_t LIGHT_MARKER_OBJECT = 7;
constexpr int32_t NOISE_OBJECT = 8;    // the large grid, drawn flat or as terrain by the Noise scene
constexpr int32_t TERRAIN_OBJECT = 9;  // the final scene's terrain and water
constexpr int32_t SUN_OBJECT = 10;
constexpr int32_t MOON_OBJECT = 11;

// Rebuilds the mesh of shape row objectIndex (0 to 5) from the panel's values and records them in the row;
// other rows are left alone. The angles are only the torus's.
void RegenerateMesh(int32_t objectIndex, int32_t stacks, int32_t slices, float startAngle, float endAngle);
