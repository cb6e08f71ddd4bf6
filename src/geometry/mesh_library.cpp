// The ten built-in meshes: built before main, restored by the scene buttons, re-tessellated by the panel.
#include "geometry/mesh_library.hpp"

#include <utility>

#include "geometry/shapes.hpp"
#include "mesh_scene/render_object.hpp"
#include "render/math.hpp"

Mesh meshes[MESH_COUNT];

namespace {
constexpr int32_t LARGE_GRID_CELLS = IMAGE_SIZE - 1;  // one vertex per image pixel
constexpr int32_t REGENERABLE_OBJECTS = 6;  // plane .. torus; the icosahedron has no parameters

// The start-up geometry of entry `index` of `meshes`.
Mesh BuildDefaultMesh(int index) {
    switch (index) {
        case 0:
            return MakePlane(1, 1);
        case 1:
            return MakeCube(1, 1);
        case 2:
            return MakeSphere(32, 32);
        case 3:
            return MakeCylinder(16, 32);
        case 4:
            return MakeCone(16, 32);
        case 5:
            return MakeTorus(16, 32, 0, TWO_PI);
        case 6:
            return MakeIcosahedron();
        case 7:
            return MakeCone(16, 32);  // the light marker, kept apart from the editable cone
        default:
            return MakePlane(LARGE_GRID_CELLS, LARGE_GRID_CELLS);
    }
}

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

// CPU work only: this runs during static initialisation, long before a GL context exists.
struct DefaultMeshBuilder {
    DefaultMeshBuilder() { BuildDefaultMeshes(); }
} defaultMeshBuilder;
}  // namespace

void BuildDefaultMeshes() {
    for (int i = 0; i < MESH_COUNT; ++i) meshes[i] = BuildDefaultMesh(i);
}

void ResetMeshes() {
    for (int i = 0; i < MESH_COUNT; ++i) {
        // Copy rather than move: the entry keeps its array storage, which the large planes reuse.
        const Mesh fresh = BuildDefaultMesh(i);
        meshes[i] = fresh;
    }
}

void RegenerateMesh(int32_t objectIndex, int32_t stacks, int32_t slices, float startAngle, float endAngle) {
    if (objectIndex < 0 || objectIndex >= REGENERABLE_OBJECTS) return;
    RenderObject& object = objects[objectIndex];
    if (object.meshIndex < 0 || object.meshIndex >= MESH_COUNT) return;

    meshes[object.meshIndex] = BuildObjectMesh(objectIndex, stacks, slices, startAngle, endAngle);
    object.stacks = stacks;
    object.slices = slices;
    if (objectIndex == TORUS_OBJECT) {
        object.startAngle = startAngle;
        object.endAngle = endAngle;
    }
}
