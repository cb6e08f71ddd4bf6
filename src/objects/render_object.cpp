// Object transforms, the global object table and the re-tessellation of its shapes.
#include "objects/render_object.hpp"

#include <algorithm>
#include <iterator>

#include "geometry/mesh_library.hpp"
#include "geometry/shapes.hpp"
#include "render/shader_program_table.hpp"

void RenderObject::UpdateTransform() {
    const Mat4 identity = Mat4::Identity();
    const Mat4 t = Translate(identity, position);
    const Mat4 rx = Rotate(identity, angles.x, {1, 0, 0});
    const Mat4 ry = Rotate(identity, angles.y, {0, 1, 0});
    const Mat4 rz = Rotate(identity, angles.z, {0, 0, 1});
    model = Multiply(Multiply(Multiply(Multiply(t, rx), ry), rz), Scale(scale));
    normalMatrix = Transpose(Inverse(model));
}

namespace {
RenderObject MakeRow(int32_t mesh, ProgramId program, Vec4 color, bool isLight, int32_t stacks, int32_t slices,
                     float endAngle = 0) {
    RenderObject o;
    o.meshIndex = mesh;
    o.programIndex = program;
    o.color = color;
    o.isLight = isLight;
    o.stacks = stacks;
    o.slices = slices;
    o.endAngle = endAngle;
    return o;
}
}  // namespace

RenderObject objects[OBJECT_COUNT];

void ResetObjects() {
    const RenderObject startRows[OBJECT_COUNT] = {
        MakeRow(0, ProgramId::Default, {1, 1, 1, 1}, false, 1, 1),           // plane
        MakeRow(1, ProgramId::Default, {1, 1, 1, 1}, false, 1, 1),           // cube
        MakeRow(2, ProgramId::Default, {1, 1, 1, 1}, false, 32, 32),         // sphere
        MakeRow(3, ProgramId::Default, {1, 1, 1, 1}, false, 16, 32),         // cylinder
        MakeRow(4, ProgramId::Default, {1, 1, 1, 1}, false, 16, 32),         // cone
        MakeRow(5, ProgramId::Default, {1, 1, 1, 1}, false, 16, 32, TWO_PI), // torus
        MakeRow(6, ProgramId::Default, {1, 1, 1, 1}, false, 0, 0),           // icosahedron
        MakeRow(7, ProgramId::Default, {1, 1, 0, 1}, true, 0, 0),            // light marker
        MakeRow(8, ProgramId::Noise, {1, 1, 1, 1}, false, 0, 0),             // noise scene grid
        MakeRow(9, ProgramId::GrassFin, {0, 0.4f, 0, 1}, false, 0, 0),       // final scene terrain and water
        MakeRow(2, ProgramId::Default, {2, 2, 2, 2}, false, 0, 0),           // final scene sun
        MakeRow(2, ProgramId::Default, {3, 3, 3, 3}, false, 0, 0),           // final scene moon
    };
    std::copy(std::begin(startRows), std::end(startRows), objects);
}

namespace {
// CPU data only, filled during static initialisation like the meshes.
struct StartObjects {
    StartObjects() { ResetObjects(); }
} startObjects;

constexpr int32_t REGENERABLE_OBJECTS = 6;  // plane .. torus; the icosahedron has no parameters

Mesh BuildObjectMesh(int32_t objectIndex, int32_t stacks, int32_t slices, float startAngle, float endAngle) {
    switch (objectIndex) {
        case 0:
            return MakePlane(stacks, slices);
        case 1:
            return MakeCube(stacks, slices);
        case 2:
            return MakeSphere(stacks, slices);
        case 3:
            return MakeCylinder(stacks, slices);
        case 4:
            return MakeCone(stacks, slices);
        default:
            return MakeTorus(stacks, slices, startAngle, endAngle);
    }
}
}  // namespace

void RegenerateMesh(int32_t objectIndex, int32_t stacks, int32_t slices, float startAngle, float endAngle) {
    if (objectIndex < 0 || objectIndex >= REGENERABLE_OBJECTS) return;
    RenderObject& object = objects[objectIndex];
    if (object.meshIndex < 0 || object.meshIndex >= MESH_COUNT) return;

    meshes[object.meshIndex].Release();  // names of a start-up upload that was never drawn
    meshes[object.meshIndex] = BuildObjectMesh(objectIndex, stacks, slices, startAngle, endAngle);
    object.stacks = stacks;
    object.slices = slices;
    if (objectIndex == TORUS_OBJECT) {
        object.startAngle = startAngle;
        object.endAngle = endAngle;
    }
}
