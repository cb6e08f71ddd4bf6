// The ten built-in meshes: start-up contents, regeneration from the panel and the scene-button reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/mesh_library.hpp"
#include "geometry/shapes.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"
#include "render/shader_program_table.hpp"
#include "support/expect_math.hpp"

namespace {
// Exact comparison, which works because the same builder with the same arguments repeats the same
// arithmetic. The counts are compared first, so the loop cannot run past b's vertices as long as
// each count matches its array. GL names are not compared.
bool SameGeometry(const Mesh& a, const Mesh& b) {
    if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || a.indices != b.indices)
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const Vertex& x = a.vertices[i];
        const Vertex& y = b.vertices[i];
        if (x.position.x != y.position.x || x.position.y != y.position.y || x.position.z != y.position.z ||
            x.normal.x != y.normal.x || x.normal.y != y.normal.y || x.normal.z != y.normal.z ||
            x.texCoord[0] != y.texCoord[0] || x.texCoord[1] != y.texCoord[1])
            return false;
    }
    return true;
}

// Tests edit the shared globals; every test starts from and leaves behind the start-up state.
class MeshLibrary : public ::testing::Test {
protected:
    // Resetting the meshes does not reset the parameters recorded in the object table, so the rows
    // are copied here and put back by hand in TearDown.
    void SetUp() override {
        ResetMeshes();
        for (int i = 0; i < OBJECT_COUNT; ++i) savedObjects[i] = objects[i];
    }
    void TearDown() override {
        ResetMeshes();
        for (int i = 0; i < OBJECT_COUNT; ++i) objects[i] = savedObjects[i];
    }
    RenderObject savedObjects[OBJECT_COUNT];
};

// Zero is never the name of a GL object, so three zeros mean that nothing has been uploaded for
// this mesh.
void ExpectNoGlNames(const Mesh& mesh, const std::string& what) {
    EXPECT_EQ(mesh.vao, 0u) << what;
    EXPECT_EQ(mesh.vbo, 0u) << what;
    EXPECT_EQ(mesh.ebo, 0u) << what;
}
}  // namespace

// Runs before any fixture touches the library: this is the state static initialisation left.
TEST(MeshLibraryStartUp, BuiltBeforeMainWithTheDefaultCounts) {
    // Each pair is vertices, then indices. A 32 x 32 sphere has 33 * 33 = 1089 vertices and 32 *
    // 32 * 6 = 6144 indices, less one triangle per cell in the two pole rows: 6144 - 2 * 32 * 3 =
    // 5952. The last two are grids of 512 x 512 points: 511 * 511 * 6 = 1566726.
    const int expected[MESH_COUNT][2] = {
        {4, 6},      {24, 36}, {1089, 5952}, {753, 3264},       {657, 3072},
        {561, 3072}, {12, 60}, {657, 3072},  {262144, 1566726}, {262144, 1566726}};
    for (int i = 0; i < MESH_COUNT; ++i) {
        EXPECT_EQ(meshes[i].vertexCount, expected[i][0]) << "mesh " << i;
        EXPECT_EQ(meshes[i].indexCount, expected[i][1]) << "mesh " << i;
        ExpectNoGlNames(meshes[i], "mesh " + std::to_string(i));
    }
    // Meshes 4 and 7 are equal in shape but stored separately, so that one can be regenerated
    // without the other.
    EXPECT_TRUE(SameGeometry(meshes[4], meshes[7]));
    EXPECT_TRUE(SameGeometry(meshes[5], MakeTorus(16, 32, 0, TWO_PI)));
}

// The object table as static initialisation leaves it: the Model scene's shapes on their own meshes, the
// named rows on theirs, and every row untransformed and plain.
TEST(ObjectTableStartUp, RowsHoldTheirMeshProgramColourAndParameters) {
    for (int i = 0; i < SCENE_OBJECT_COUNT; ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        EXPECT_EQ(objects[i].meshIndex, i);
        EXPECT_EQ(objects[i].programIndex, ProgramId::Default);
        ExpectVecEq(objects[i].color, {1, 1, 1, 1});
        EXPECT_FALSE(objects[i].isLight);
    }
    // Rows 0..6 record how their meshes were built: boxes 1 x 1, the sphere 32 x 32, the rest 16 x 32;
    // only the torus has an angle range.
    EXPECT_EQ(objects[1].stacks, 1);
    EXPECT_EQ(objects[1].slices, 1);
    EXPECT_EQ(objects[2].stacks, 32);
    EXPECT_EQ(objects[2].slices, 32);
    EXPECT_EQ(objects[4].stacks, 16);
    EXPECT_EQ(objects[4].slices, 32);
    EXPECT_EQ(objects[TORUS_OBJECT].endAngle, TWO_PI);
    EXPECT_EQ(objects[6].stacks, 0);

    const RenderObject& marker = objects[LIGHT_MARKER_OBJECT];
    EXPECT_TRUE(marker.isLight);
    EXPECT_EQ(marker.meshIndex, LIGHT_MARKER_OBJECT);
    ExpectVecEq(marker.color, {1, 1, 0, 1}, "marker colour");
    EXPECT_EQ(objects[NOISE_OBJECT].programIndex, ProgramId::Noise);
    EXPECT_EQ(objects[TERRAIN_OBJECT].programIndex, ProgramId::GrassFin);
    ExpectVecEq(objects[TERRAIN_OBJECT].color, {0, 0.4f, 0, 1}, "terrain colour");
    for (int row : {NOISE_OBJECT, TERRAIN_OBJECT})
        EXPECT_EQ(meshes[objects[row].meshIndex].vertexCount, IMAGE_PIXELS) << "row " << row << " is a large grid";
    // The two large grids must not share a mesh, or moving the vertices of one would deform the
    // other.
    EXPECT_NE(objects[NOISE_OBJECT].meshIndex, objects[TERRAIN_OBJECT].meshIndex);
    // Sun and moon are spheres, brighter than white so they stay bright under any light.
    EXPECT_EQ(objects[SUN_OBJECT].meshIndex, objects[2].meshIndex);
    // Both rows draw mesh 2 itself, not a copy, so regenerating shape 2 changes the sun and moon
    // as well.
    EXPECT_EQ(objects[MOON_OBJECT].meshIndex, objects[2].meshIndex);
    ExpectVecEq(objects[SUN_OBJECT].color, {2, 2, 2, 2}, "sun colour");
    ExpectVecEq(objects[MOON_OBJECT].color, {3, 3, 3, 3}, "moon colour");

    // A sweep over the whole table, which catches stray values in rows not named above. Stacks and
    // slices are checked only past the scene shapes, since those shapes carry real counts.
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        const RenderObject& o = objects[i];
        EXPECT_EQ(o.endAngle, i == TORUS_OBJECT ? TWO_PI : 0) << "object " << i;
        if (i >= SCENE_OBJECT_COUNT) {
            EXPECT_EQ(o.stacks, 0) << "object " << i;
            EXPECT_EQ(o.slices, 0) << "object " << i;
        }
        EXPECT_EQ(o.isLight, i == LIGHT_MARKER_OBJECT) << "object " << i;
        EXPECT_EQ(o.startAngle, 0) << "object " << i;
        EXPECT_EQ(o.primitive, GL_TRIANGLES) << "object " << i;
        EXPECT_FALSE(o.toon || o.fog || o.dayCycle) << "object " << i;
        for (const float c : {o.scale.x, o.scale.y, o.scale.z}) EXPECT_EQ(c, 1) << "object " << i;
        for (const float c : {o.position.x, o.position.y, o.position.z, o.angles.x, o.angles.y, o.angles.z})
            EXPECT_EQ(c, 0) << "object " << i;
    }
    // The light marker's model is never computed: it stays all zeros.
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) EXPECT_EQ(objects[LIGHT_MARKER_OBJECT].model[c][row], 0) << c << ", " << row;
}

TEST_F(MeshLibrary, RegenerateRebuildsTheObjectsMeshAndRecordsItsParameters) {
    // Kept from before the call, to show that the angles 1 and 2 passed below are not recorded for
    // a sphere.
    const float startAngle = objects[2].startAngle;
    const float endAngle = objects[2].endAngle;
    RegenerateMesh(2, 8, 8, 1, 2);
    // An 8 x 8 sphere has 9 * 9 = 81 vertices and 8 * 8 * 6 - 2 * 8 * 3 = 336 indices, the poles
    // again losing one triangle per cell.
    EXPECT_EQ(meshes[2].vertexCount, 81);
    EXPECT_EQ(meshes[2].indexCount, 336);
    EXPECT_EQ(objects[2].stacks, 8);
    EXPECT_EQ(objects[2].slices, 8);
    EXPECT_EQ(objects[2].startAngle, startAngle);
    EXPECT_EQ(objects[2].endAngle, endAngle);
}

TEST_F(MeshLibrary, RegenerateTorusRecordsItsSweep) {
    // The torus does use its angles: half a turn must reach both the geometry and the recorded
    // range.
    RegenerateMesh(5, 16, 32, 0, PI);
    EXPECT_TRUE(SameGeometry(meshes[5], MakeTorus(16, 32, 0, PI)));
    EXPECT_EQ(objects[5].endAngle, PI);
    EXPECT_EQ(objects[5].startAngle, 0);
}

TEST_F(MeshLibrary, RegenerateAtTheSliderMaximaForEveryShape) {
    // The position in this list is the object number. The angles 0.5 and 3 go to every shape in
    // the loop, but only the torus at the end may depend on them.
    const std::vector<Mesh> expected = {MakePlane(64, 64),    MakeCube(64, 64), MakeSphere(64, 64),
                                        MakeCylinder(64, 64), MakeCone(64, 64), MakeTorus(64, 64, 0.5f, 3)};
    for (int object = 0; object < 6; ++object) {
        RegenerateMesh(object, 64, 64, 0.5f, 3);
        EXPECT_TRUE(SameGeometry(meshes[object], expected[object])) << "object " << object;
    }
    // The loop has just rebuilt mesh 4, the cone that matched mesh 7 at start-up. Mesh 7 still
    // having 16 x 32 cells shows that it was not touched.
    EXPECT_TRUE(SameGeometry(meshes[7], MakeCone(16, 32))) << "the light marker is a separate mesh";
}

TEST_F(MeshLibrary, RegenerateOutsideTheSixShapesChangesNothing) {
    // Copying the meshes copies their vertex and index arrays too, so later edits to the library
    // cannot reach this snapshot.
    const std::vector<Mesh> before(meshes, meshes + MESH_COUNT);
    // The numbers cover both ends of the valid range 0 to 5. -1 lies before the tables and 1000
    // far beyond the ten meshes, so the range has to be checked before anything is indexed.
    for (int object : {-1, 6, 7, 8, 11, 12, 1000}) RegenerateMesh(object, 4, 4, 0, 1);
    for (int i = 0; i < MESH_COUNT; ++i) EXPECT_TRUE(SameGeometry(meshes[i], before[i])) << "mesh " << i;
    // The copies made in SetUp serve as the state before the calls.
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        EXPECT_EQ(objects[i].stacks, savedObjects[i].stacks) << "object " << i;
        EXPECT_EQ(objects[i].slices, savedObjects[i].slices) << "object " << i;
        EXPECT_EQ(objects[i].endAngle, savedObjects[i].endAngle) << "object " << i;
    }
}

TEST_F(MeshLibrary, ResetRestoresEditedMeshesButKeepsTheRecordedParameters) {
    RegenerateMesh(2, 8, 8, 0, 0);
    // Moves every vertex of the two flat grids off z = 0, in opposite directions, so a reset that
    // skipped either grid would show.
    for (Vertex& v : meshes[8].vertices) v.position.z = 0.25f;
    for (Vertex& v : meshes[9].vertices) v.position.z = -0.25f;

    ResetMeshes();

    EXPECT_TRUE(SameGeometry(meshes[2], MakeSphere(32, 32)));
    // After a reset the recorded counts can disagree with the geometry: the mesh is 32 x 32 again
    // while the row still says 8 x 8. Don't derive the current vertex count from these fields.
    EXPECT_EQ(objects[2].stacks, 8);
    EXPECT_EQ(objects[2].slices, 8);
    for (int plane : {8, 9}) {
        ASSERT_EQ(meshes[plane].vertexCount, 262144);
        // An assertion stops at the first wrong vertex; otherwise one failed reset could print
        // 262144 messages.
        for (const Vertex& v : meshes[plane].vertices) ASSERT_EQ(v.position.z, 0) << "mesh " << plane;
    }
}
