// Object transforms, the global object table and the re-tessellation of its shapes.
#include "objects/render_object.hpp"

#include <algorithm>
#include <iterator>

#include "geometry/mesh_library.hpp"
#include "render/shader_program_table.hpp"

// Works out object matrices, fills the global object table from a list of start rows and rebuilds
// the meshes of its first six shapes. Rows hold mesh indices, not geometry, so a reset puts back a
// row's fields while a mesh replaced by RegenerateMesh stays as it is. UpdateTransform reads
// position, angles and scale only when called, so it has to run again after they change or the row
// is reset.
void RenderObject::UpdateTransform() {
    const Mat4 identity = Mat4::Identity();
    const Mat4 t = Translate(identity, position);
    const Mat4 rx = Rotate(identity, angles.x, {1, 0, 0});
    const Mat4 ry = Rotate(identity, angles.y, {0, 1, 0});
    const Mat4 rz = Rotate(identity, angles.z, {0, 0, 1});
    // Applied right to left: scale, turns about Z, Y and X, then the move. With no rotation, scale
    // 2 and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0); moving before scaling
    // would give (12, 0, 0).
    model = Multiply(Multiply(Multiply(Multiply(t, rx), ry), rz), Scale(scale));
    // Keeps normals perpendicular under uneven scale; a zero scale component leaves model without
    // an inverse.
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

namespace {
void CopyStartRows(int32_t first, int32_t end) {
    // The place in this list is the row number, so the order must match the named row constants in
    // the header.
    const RenderObject startRows[OBJECT_COUNT] = {
        MakeRow(PLANE_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 1, 1),        // plane
        MakeRow(CUBE_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 1, 1),         // cube
        MakeRow(SPHERE_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 32, 32),     // sphere
        MakeRow(CYLINDER_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 16, 32),   // cylinder
        MakeRow(CONE_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 16, 32),       // cone
        MakeRow(TORUS_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 16, 32, TWO_PI),  // torus
        MakeRow(ICOSAHEDRON_MESH, ProgramId::Default, {1, 1, 1, 1}, false, 0, 0),  // icosahedron
        MakeRow(LIGHT_MARKER_MESH, ProgramId::Default, {1, 1, 0, 1}, true, 0, 0),  // light marker
        MakeRow(NOISE_GRID_MESH, ProgramId::Noise, {1, 1, 1, 1}, false, 0, 0),     // noise scene grid
        MakeRow(TERRAIN_MESH, ProgramId::GrassFin, {0, 0.4f, 0, 1}, false, 0, 0),  // final scene terrain and water
        MakeRow(SPHERE_MESH, ProgramId::Default, SUN_COLOR, false, 0, 0),          // final scene sun
        MakeRow(SPHERE_MESH, ProgramId::Default, MOON_COLOR, false, 0, 0),         // final scene moon
    };
    std::copy(startRows + first, startRows + end, objects + first);
}
}  // namespace

Surface SurfaceOf(const RenderObject& object) {
    const Vec4& c = object.color;
    const auto equal = [](const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
    if (equal(c, SUN_COLOR)) return Surface::Sun;
    if (equal(c, MOON_COLOR)) return Surface::Moon;
    // Alpha is left out here: {4, 4, 4, 0.5} is still a Pillar, while {2, 2, 2, 1} fails the sun's
    // four-way test and ends as Plain.
    if (c.x == PILLAR_COLOR.x && c.y == PILLAR_COLOR.y && c.z == PILLAR_COLOR.z) return Surface::Pillar;
    return Surface::Plain;
}

void ResetObjects() {
    CopyStartRows(0, OBJECT_COUNT);
}

void ResetObjectRows(int32_t first, int32_t end) {
    CopyStartRows(std::clamp(first, 0, OBJECT_COUNT), std::clamp(end, first, OBJECT_COUNT));
}

namespace {
// CPU data only, filled during static initialisation like the meshes.
struct StartObjects {
    StartObjects() { ResetObjects(); }
} startObjects;

constexpr int32_t REGENERABLE_OBJECTS = 6;  // plane .. torus; the icosahedron has no parameters

}  // namespace

void RegenerateMesh(int32_t objectIndex, int32_t stacks, int32_t slices, float startAngle, float endAngle) {
    if (objectIndex < 0 || objectIndex >= REGENERABLE_OBJECTS) return;
    RenderObject& object = objects[objectIndex];
    if (object.meshIndex < 0 || object.meshIndex >= MESH_COUNT) return;

    meshes[object.meshIndex].Release();  // names of a start-up upload that was never drawn
    // The sun and moon rows start on SPHERE_MESH too, so rebuilding row 2 changes their geometry
    // while their own stacks and slices stay.
    meshes[object.meshIndex] = MakeShapeMesh(objectIndex, stacks, slices, startAngle, endAngle);  // row i shows shape i
    object.stacks = stacks;
    object.slices = slices;
    if (objectIndex == TORUS_OBJECT) {
        object.startAngle = startAngle;
        object.endAngle = endAngle;
    }
}
