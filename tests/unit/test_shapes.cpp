// Shape generators: exact vertex and index orders on small cases, and properties over parameter ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry/shapes.hpp"
#include "support/expect_math.hpp"

namespace {
// Tests the mesh generators in two ways: properties checked over many sizes, such as index range,
// bounds and winding, and exact vertices, index orders and counts on chosen sizes. A mesh is read
// as a vertex array plus an index list taken three at a time; TriangleAt resolves one such triple,
// and FaceNormal and Centroid then tell which way the face points. Many tests index vertices
// directly, relying on a grid stored row by row with slices + 1 vertices per row, and on cap
// vertices following the side grid. A change to that layout breaks them even if the shape looks
// the same.
struct Triangle {
    Vec3 a, b, c;
    // These point into the mesh's own vertex array, so a Triangle must not outlive the mesh it was
    // taken from.
    const Vertex* corners[3];
};

// The argument is an offset into the index list, not a triangle number: triangle n starts at 3 *
// n, and three entries must exist from there on.
Triangle TriangleAt(const Mesh& mesh, size_t first) {
    const Vertex* v[3] = {&mesh.vertices[mesh.indices[first]], &mesh.vertices[mesh.indices[first + 1]],
                          &mesh.vertices[mesh.indices[first + 2]]};
    return {v[0]->position, v[1]->position, v[2]->position, {v[0], v[1], v[2]}};
}

// Not normalised: the length is twice the triangle's area. By the right-hand rule it points
// towards a viewer who sees a, b, c counter-clockwise, and the tests use only its sign against
// some direction.
Vec3 FaceNormal(const Triangle& t) {
    return Cross(t.b - t.a, t.c - t.a);
}
Vec3 Centroid(const Triangle& t) {
    return (t.a + t.b + t.c) * (1.0f / 3);
}

// Cap fans are not tested for collapse, so a single slice leaves zero-width slivers with no visible side.
bool IsSliver(const Triangle& t) {
    return IsDegenerateTriangle(t.a, t.b, t.c);
}

// Every shape is convex and contains the origin except the torus, so a face turned outward has a
// normal pointing away from the origin at its own centroid.
size_t CountFacesNotOutwardFromOrigin(const Mesh& mesh) {
    size_t wrong = 0;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty index list
    // from wrapping around. A trailing incomplete triple is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Triangle t = TriangleAt(mesh, i);
        // The dot product has the same value for each point in the face's plane, so its sign tells
        // which side of the plane the origin is on. Zero, a plane through the origin, counts as
        // wrong.
        if (!IsSliver(t) && Dot(FaceNormal(t), Centroid(t)) <= 0) ++wrong;
    }
    return wrong;
}

// Gives each shape the same call, make(stacks, slices), so that one loop can run them all. Shapes
// with other parameters are wrapped in lambdas: the torus entries fix the sweep, and the
// icosahedron ignores both numbers.
struct Generator {
    std::string name;
    std::function<Mesh(int, int)> make;
};

// Built on the first call and then shared by reference, so callers must not expect a fresh list.
const std::vector<Generator>& GridGenerators() {
    static const std::vector<Generator> generators = {
        {"plane", MakePlane},
        {"cube", MakeCube},
        {"sphere", MakeSphere},
        {"cylinder", MakeCylinder},
        {"cone", MakeCone},
        {"torus full", [](int st, int sl) { return MakeTorus(st, sl, 0, TWO_PI); }},
        {"torus smallest sweep", [](int st, int sl) { return MakeTorus(st, sl, 0, SIXTEENTH_PI); }},
        {"icosahedron", [](int, int) { return MakeIcosahedron(); }},
    };
    return generators;
}

// 1 x 1 and the slider maxima included.
const std::vector<std::pair<int, int>> kSizes = {{1, 1}, {1, 2},  {2, 1},  {2, 3},
                                                 {7, 5}, {1, 64}, {64, 1}, {64, 64}};
}  // namespace

TEST(Shapes, EveryIndexIsInRangeAndCountersMatchArrays) {
    for (const Generator& g : GridGenerators())
        for (const auto& [stacks, slices] : kSizes) {
            const Mesh mesh = g.make(stacks, slices);
            const std::string what = g.name + " " + std::to_string(stacks) + "x" + std::to_string(slices);
            // The counters are checked against the arrays first, because the index check below
            // takes vertexCount as its limit.
            ASSERT_EQ(mesh.vertexCount, static_cast<int32_t>(mesh.vertices.size())) << what;
            ASSERT_EQ(mesh.indexCount, static_cast<int32_t>(mesh.indices.size())) << what;
            EXPECT_EQ(mesh.indexCount % 3, 0) << what;
            for (uint32_t index : mesh.indices)
                ASSERT_LT(index, static_cast<uint32_t>(mesh.vertexCount)) << what;
            // Generation alone must leave the GL object names at 0; these tests create no GL
            // context.
            EXPECT_EQ(mesh.vao + mesh.vbo + mesh.ebo, 0u) << what;
        }
}

TEST(Shapes, PositionsAreFiniteAndInsideTheUnitBox) {
    // The shapes are at most one unit wide and centred on the origin, hence 0.5. The small extra
    // allows for float rounding.
    const float limit = 0.5f + 1e-6f;
    for (const Generator& g : GridGenerators())
        for (const auto& [stacks, slices] : kSizes) {
            const Mesh mesh = g.make(stacks, slices);
            for (const Vertex& v : mesh.vertices) {
                const float c[6] = {v.position.x, v.position.y, v.position.z,
                                    v.normal.x,   v.normal.y,   v.normal.z};
                // Normals are checked only for being finite, because their length differs by
                // shape: 1.5 on the cube and 0 on the icosahedron.
                for (float x : c) ASSERT_TRUE(std::isfinite(x)) << g.name;
                ASSERT_LE(std::fabs(v.position.x), limit) << g.name;
                ASSERT_LE(std::fabs(v.position.y), limit) << g.name;
                ASSERT_LE(std::fabs(v.position.z), limit) << g.name;
            }
        }
}

TEST(Shapes, ConvexShapesAreCounterClockwiseFromOutside) {
    // The plane is left out because it encloses nothing, and the torus because its inner faces
    // point towards the origin. The icosahedron has no sizes, so it is checked once after the
    // loop.
    const std::vector<Generator> convex = {
        {"cube", MakeCube}, {"sphere", MakeSphere}, {"cylinder", MakeCylinder}, {"cone", MakeCone}};
    for (const Generator& g : convex)
        for (const auto& [stacks, slices] : kSizes) {
            const Mesh mesh = g.make(stacks, slices);
            EXPECT_EQ(CountFacesNotOutwardFromOrigin(mesh), 0u) << g.name << " " << stacks << "x" << slices;
        }
    EXPECT_EQ(CountFacesNotOutwardFromOrigin(MakeIcosahedron()), 0u);
}

TEST(Shapes, TorusIsCounterClockwiseFromOutsideTheTube) {
    // From the slider minimum of 4 up: coarser rings have faces cutting across the hole, with no outside.
    for (const auto& [stacks, slices] :
         std::vector<std::pair<int, int>>{{4, 4}, {7, 5}, {4, 64}, {64, 4}, {64, 64}}) {
        const Mesh mesh = MakeTorus(stacks, slices, 0, TWO_PI);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Triangle t = TriangleAt(mesh, i);
            const Vec3 c = Centroid(t);
            // Outward is away from the tube's centre line, the circle of radius 0.35 in the XZ plane.
            const float ring = std::sqrt(c.x * c.x + c.z * c.z);
            // Scaling the centroid's x and z to radius 0.35 gives the nearest point of the centre
            // line. A centroid at (0.48, 0.05, 0) gives (0.35, 0, 0), and the difference (0.13,
            // 0.05, 0) points out of the tube.
            const Vec3 tubeCentre{c.x / ring * 0.35f, 0, c.z / ring * 0.35f};
            // Slivers are not skipped here, so the strict comparison also rejects a triangle
            // without area.
            ASSERT_GT(Dot(FaceNormal(t), c - tubeCentre), 0)
                << stacks << "x" << slices << " triangle " << i / 3;
        }
    }
}

TEST(Plane, OneByOneCornersTexCoordsAndIndices) {
    const Mesh plane = MakePlane(1, 1);
    // Row by row from the top left as seen from +z: x grows along a row and y falls from one row
    // to the next.
    const Vec3 positions[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}};
    const float tex[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    ASSERT_EQ(plane.vertexCount, 4);
    for (int i = 0; i < 4; ++i) {
        ExpectVecNear(plane.vertices[i].position, positions[i], 0, "vertex " + std::to_string(i));
        ExpectVecNear(plane.vertices[i].normal, {0, 0, 1}, 0, "normal");
        // v grows downwards: the row at y = 0.5 has v = 0 and the row at y = -0.5 has v = 1.
        EXPECT_EQ(plane.vertices[i].texCoord[0], tex[i][0]);
        EXPECT_EQ(plane.vertices[i].texCoord[1], tex[i][1]);
    }
    // The cell has 0 and 1 on top and 2 and 3 below, and is split along the diagonal 0-3. Both
    // triangles run clockwise seen from +z.
    EXPECT_EQ(plane.indices, (std::vector<uint32_t>{0, 1, 3, 3, 2, 0}));
}

TEST(Plane, ClockwiseSeenFromThePositiveZSide) {
    const Mesh plane = MakePlane(5, 7);
    // Two triangles per cell make 6 indices, so 5 x 7 cells give 210.
    EXPECT_EQ(plane.indexCount, 6 * 5 * 7);
    // The winding faces -z while the stored normals are +z, so the visible side cannot be read off
    // the normals.
    for (size_t i = 0; i < plane.indices.size(); i += 3) ASSERT_LT(FaceNormal(TriangleAt(plane, i)).z, 0);
}

TEST(Shapes, CountsForTheBuiltInSizes) {
    struct Case {
        std::string name;
        Mesh mesh;
        int vertices, indices;
    };
    // A grid has (stacks + 1) * (slices + 1) vertices and 6 indices per cell: plane 3x4 gives 4 *
    // 5 = 20 and 72. The sphere loses one triangle per slice at each pole, so 32x32 has 2048 - 64
    // = 1984 triangles, or 5952 indices. Each cap adds 3 vertices and 3 indices per slice: the
    // cylinder has 17 * 33 + 192 = 753 vertices, the cone 561 + 96 = 657.
    const Case cases[] = {
        {"plane 3x4", MakePlane(3, 4), 20, 72},
        {"cube 1x1", MakeCube(1, 1), 24, 36},
        {"cube 3x2", MakeCube(3, 2), 72, 216},
        {"sphere 32x32", MakeSphere(32, 32), 1089, 5952},
        {"sphere 8x8", MakeSphere(8, 8), 81, 336},
        {"torus 16x32", MakeTorus(16, 32, 0, TWO_PI), 561, 3072},
        {"cylinder 16x32", MakeCylinder(16, 32), 753, 3264},
        {"cone 16x32", MakeCone(16, 32), 657, 3072},
        {"icosahedron", MakeIcosahedron(), 12, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mesh.vertexCount, c.vertices) << c.name;
        EXPECT_EQ(c.mesh.indexCount, c.indices) << c.name;
    }
}

TEST(Cube, FacesSitOppositeTheirMatrixWithNormalsOfLengthOneAndAHalf) {
    // Three slices put vertices at -0.5 + 1/3, about -0.16667, which lies on the 1e-4 grid only if
    // the generator rounds it to -0.1667.
    const Mesh cube = MakeCube(2, 3);
    // Two stacks and three slices give 3 rows of 4 vertices per face, none shared between faces.
    const int perFace = 3 * 4;
    // Axis and side of each face after the negation.
    const Vec3 outward[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < perFace; ++k) {
            const Vertex& v = cube.vertices[f * perFace + k];
            const std::string what = "face " + std::to_string(f) + " vertex " + std::to_string(k);
            // The dot product with a unit axis picks out one signed coordinate, and 0.5 places the
            // vertex exactly on that face.
            EXPECT_EQ(Dot(v.position, outward[f]), 0.5f) << what;
            ExpectVecNear(v.normal, outward[f] * 1.5f, 0, what);
            for (float c : {v.position.x, v.position.y, v.position.z})
                EXPECT_NEAR(c * 10000, std::round(c * 10000), 1e-3) << what << " is not on the 1e-4 grid";
        }
}

TEST(Cube, FaceZeroStartsAtTheNegatedPlaneCorner) {
    // At 1x1 a face has 4 vertices and 6 indices, so face 5 starts at index 30 and uses vertices
    // 20 to 23.
    const Mesh cube = MakeCube(1, 1);
    // The plane's first corner is {-0.5, 0.5, 0}; here x and y have changed sign and z has moved
    // onto the face at -0.5.
    ExpectVecNear(cube.vertices[0].position, {0.5f, -0.5f, -0.5f}, 0, "position");
    ExpectVecNear(cube.vertices[0].normal, {0, 0, -1.5f}, 0, "normal");
    EXPECT_EQ(cube.vertices[0].texCoord[0], 0);
    EXPECT_EQ(cube.vertices[0].texCoord[1], 0);
    // Face f's indices are the plane's, offset by f times the plane's vertex count.
    EXPECT_EQ(std::vector<uint32_t>(cube.indices.begin() + 30, cube.indices.end()),
              (std::vector<uint32_t>{20, 21, 23, 23, 22, 20}));
}

TEST(Sphere, PolesSeamAndUnitNormals) {
    const int stacks = 32, slices = 32;
    const Mesh sphere = MakeSphere(stacks, slices);
    // Row i climbs from the south pole to the north, and column j goes round. Column slices
    // repeats column 0 at the seam.
    auto at = [&](int i, int j) -> const Vertex& { return sphere.vertices[i * (slices + 1) + j]; };
    for (int j = 0; j <= slices; ++j) {
        ExpectVecNear(at(0, j).position, {0, -0.5f, 0}, 1e-6f, "south pole");
        ExpectVecNear(at(stacks, j).position, {0, 0.5f, 0}, 1e-6f, "north pole");
    }
    for (int i = 0; i <= stacks; ++i) {
        ExpectVecNear(at(i, slices).position, at(i, 0).position, 1e-5f, "seam");
        // The seam's two columns share positions but not u, which runs from 1 down to 0. With a
        // single shared column, the last cell would run back across the whole texture.
        EXPECT_EQ(at(i, slices).texCoord[0], 0);
        EXPECT_EQ(at(i, 0).texCoord[0], 1);
        EXPECT_FLOAT_EQ(at(i, 0).texCoord[1], 1 - static_cast<float>(i) / stacks);
    }
    // The pole rows are included, so their vertices need a unit normal too, although the triangles
    // there collapse.
    for (const Vertex& v : sphere.vertices) EXPECT_NEAR(Length(v.normal), 1, 1e-5);
    // 2 x 32 x 32 cells' worth of triangles, less one per cell at each pole.
    EXPECT_EQ(sphere.indexCount / 3, 2 * stacks * slices - 2 * slices);
}

TEST(Cone, ApexRowCollapsesAndTheBaseCapIsKept) {
    const int stacks = 16, slices = 32;
    const Mesh cone = MakeCone(stacks, slices);
    // Vertices below this number belong to the slanted side and the rest to the base cap.
    const int side = (stacks + 1) * (slices + 1);
    for (int j = 0; j <= slices; ++j) {
        // The top row holds slices + 1 vertices, all at the apex, which is why one triangle of
        // each top cell has no area.
        const Vertex& apex = cone.vertices[stacks * (slices + 1) + j];
        ExpectVecNear(apex.position, {0, 0.5f, 0}, 0, "apex");
        ExpectVecNear(apex.normal, {0, 1, 0}, 0, "apex normal");
        // A base normal is a unit vector across the slant line up to the apex, pointing away from the axis.
        const Vertex& rim = cone.vertices[j];
        const Vec3 slant = apex.position - rim.position;
        EXPECT_NEAR(Length(rim.normal), 1.0f, 1e-6f) << "base normal " << j;
        EXPECT_NEAR(Dot(rim.normal, slant), 0.0f, 1e-6f) << "base normal " << j;
        EXPECT_GT(rim.normal.x * rim.position.x + rim.normal.z * rim.position.z, 0.0f) << "base normal " << j;
        EXPECT_GT(rim.normal.y, 0.0f) << "base normal " << j;
    }
    // 32 apex triangles dropped from the side; 32 cap triangles of unshared vertices appended after it.
    EXPECT_EQ(cone.indexCount, (2 * stacks * slices - slices) * 3 + 3 * slices);
    // For 16x32 that is 561 + 96 = 657. Fatal, because the loop below reads up to vertexCount.
    ASSERT_EQ(cone.vertexCount, side + 3 * slices);
    for (int k = side; k < cone.vertexCount; ++k) {
        // The cap's indices simply count up. With 3072 indices and 657 vertices, vertex 561 is
        // found at index 3072 - 657 + 561 = 2976, the first one after the side's.
        EXPECT_EQ(cone.indices[cone.indexCount - cone.vertexCount + k], static_cast<uint32_t>(k));
        EXPECT_EQ(cone.vertices[k].position.y, -0.5f);
        ExpectVecNear(cone.vertices[k].normal, {0, -1, 0}, 0, "cap normal");
    }
    // Bottom cap order: rim, centre, next rim.
    ExpectVecNear(cone.vertices[side + 1].position, {0, -0.5f, 0}, 0, "cap centre");
    // Angle 0 lies on +z, because x follows the sine and z the cosine.
    ExpectVecNear(cone.vertices[side].position, {0, -0.5f, 0.5f}, 0, "first rim corner");
}

TEST(Cylinder, TopCapThenBottomCapWithUnsharedVertices) {
    const int stacks = 16, slices = 32;
    const Mesh cylinder = MakeCylinder(stacks, slices);
    const int side = (stacks + 1) * (slices + 1);
    // Two caps of 32 triangles with 3 vertices of their own add 192 to the side's 561.
    ASSERT_EQ(cylinder.vertexCount, side + 6 * slices);
    const std::vector<uint32_t> capIndices(cylinder.indices.end() - 6 * slices, cylinder.indices.end());
    for (int k = 0; k < 6 * slices; ++k) ASSERT_EQ(capIndices[k], static_cast<uint32_t>(side + k));

    const Vertex* top = &cylinder.vertices[side];
    const Vertex* bottom = top + 3 * slices;
    for (int d = 0; d < slices; ++d) {
        // Rim positions are compared with tolerance 0, so the order of these float operations
        // matters: an equal formula written another way could differ in the last bit. At d = 8
        // theta is half of PI, which puts the rim point on +x.
        const float theta = (static_cast<float>(d) / slices * 2) * PI;
        const Vec3 rim{0.5f * std::sin(theta), 0.5f, 0.5f * std::cos(theta)};
        ExpectVecNear(top[3 * d].position, rim, 0, "top A");
        // Cap texture coordinates are the raw x and z, from -0.5 to 0.5, with the centre at 0.
        EXPECT_EQ(top[3 * d].texCoord[0], rim.x);
        EXPECT_EQ(top[3 * d].texCoord[1], rim.z);
        ExpectVecNear(top[3 * d + 2].position, {0, 0.5f, 0}, 0, "top centre last");
        EXPECT_EQ(top[3 * d + 2].texCoord[0], 0);
        ExpectVecNear(top[3 * d + 1].normal, {0, 1, 0}, 0, "top normal");
        ExpectVecNear(bottom[3 * d].position, {rim.x, -0.5f, rim.z}, 0, "bottom A");
        // The top goes rim, next rim, centre, and the bottom rim, centre, next rim. The swap keeps
        // both caps counter-clockwise seen from outside.
        ExpectVecNear(bottom[3 * d + 1].position, {0, -0.5f, 0}, 0, "bottom centre in the middle");
        ExpectVecNear(bottom[3 * d + 2].normal, {0, -1, 0}, 0, "bottom normal");
    }
    for (int k = 0; k < side; ++k) {
        const Vertex& v = cylinder.vertices[k];
        // The radius is 0.5, so doubling x and z gives a unit vector, and y stays 0 because the
        // side is upright.
        ExpectVecNear(v.normal, {v.position.x * 2, 0, v.position.z * 2}, 0, "side normal");
    }
}

TEST(Torus, FullRingClosesAndHalfRingStaysOpen) {
    const int stacks = 16, slices = 32;
    const Mesh full = MakeTorus(stacks, slices, 0, TWO_PI);
    const Mesh half = MakeTorus(stacks, slices, 0, PI);
    // The first vertex of the closing row, here 16 * 33 = 528.
    const int last = stacks * (slices + 1);
    for (int j = 0; j <= slices; ++j) {
        ExpectVecNear(full.vertices[last + j].position, full.vertices[j].position, 1e-5f, "full ring closes");
        // The half ring starts on +z and ends on -z.
        EXPECT_GT(half.vertices[j].position.z, 0.19f);
        // The outer radius 0.5 and the centre line at 0.35 make the tube 0.15 thick, so the hole
        // has radius 0.2. The limit of 0.19 sits just inside it.
        EXPECT_LT(half.vertices[last + j].position.z, -0.19f);
        // The sine of a float PI is close to 0 but not exactly 0, hence a tolerance.
        EXPECT_NEAR(half.vertices[last + j].position.x, 0, 2e-6f);
    }
    // The sweep only changes how far apart the rows lie, not the number of cells, and neither ring
    // has collapsed triangles to drop.
    EXPECT_EQ(half.indexCount, full.indexCount);
    for (const Vertex& v : half.vertices) EXPECT_NEAR(Length(v.normal), 1, 1e-5);
}

TEST(Torus, TextureFollowsTheSweepAlongUAndTheTubeAlongV) {
    // Unequal sizes make a swap of the two axes visible: row 1 has u = 0.75, while column 1 has v
    // = 0.875.
    const int stacks = 4, slices = 8;
    const Mesh torus = MakeTorus(stacks, slices, 0, TWO_PI);
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j) {
            const Vertex& v = torus.vertices[i * (slices + 1) + j];
            EXPECT_FLOAT_EQ(v.texCoord[0], 1 - static_cast<float>(i) / stacks);
            EXPECT_FLOAT_EQ(v.texCoord[1], 1 - static_cast<float>(j) / slices);
        }
    // Column 0 is the tube's outer equator: radius 0.5, y 0, normal pointing away from the axis.
    ExpectVecNear(torus.vertices[0].position, {0, 0, 0.5f}, 0, "outer equator");
    ExpectVecNear(torus.vertices[0].normal, {0, 0, 1}, 1e-6f, "outer normal");
}

TEST(Icosahedron, FixedVerticesAndReversedIndexList) {
    const Mesh ico = MakeIcosahedron();
    ASSERT_EQ(ico.vertexCount, 12);
    // clang-format off
    EXPECT_EQ(ico.indices, (std::vector<uint32_t>{
        10, 6, 1,   9, 10, 5,   8, 9, 4,    7, 8, 3,    6, 7, 2,
        10, 1, 5,   9, 5, 4,    8, 4, 3,    7, 3, 2,    6, 2, 1,
        6, 10, 11,  10, 9, 11,  9, 8, 11,   8, 7, 11,   7, 6, 11,
        0, 5, 1,    0, 4, 5,    0, 3, 4,    0, 2, 3,    0, 1, 2}));
    // clang-format on
    ExpectVecNear(ico.vertices[2].position, {0.138f, 0.4255f, 0.2235f}, 0, "vertex 2");
    ExpectVecNear(ico.vertices[11].position, {0, 0, -0.5f}, 0, "vertex 11");
    for (const Vertex& v : ico.vertices) {
        // The normals are zero, so lighting cannot take a direction from this mesh. Texture
        // coordinates are absolute x and y, so mirrored vertices share them.
        ExpectVecNear(v.normal, {0, 0, 0}, 0, "normal");
        EXPECT_EQ(v.texCoord[0], std::fabs(v.position.x));
        EXPECT_EQ(v.texCoord[1], std::fabs(v.position.y));
    }
}

TEST(Shapes, SideTexCoordsFollowTheGridCell) {
    // A non-square grid, so a swapped or mirrored coordinate cannot pass.
    const int stacks = 3, slices = 5;
    struct Case {
        std::string name;
        Mesh mesh;
        // Set for the cone, whose v falls from 1 at the base to 0 at the apex; the cylinder's v
        // rises with the row. Row 1 of 3 therefore gives 1/3 on the cylinder and 2/3 on the cone.
        bool flipV;
    };
    const Case cases[] = {{"cylinder", MakeCylinder(stacks, slices), false},
                          {"cone", MakeCone(stacks, slices), true}};
    for (const Case& c : cases)
        for (int i = 0; i <= stacks; ++i)
            for (int j = 0; j <= slices; ++j) {
                // This formula reaches only the side grid; the cap vertices come after it and
                // carry other coordinates.
                const Vertex& v = c.mesh.vertices[i * (slices + 1) + j];
                const float s = static_cast<float>(j) / slices;
                const float t = static_cast<float>(i) / stacks;
                EXPECT_EQ(v.texCoord[0], s) << c.name << " row " << i << " column " << j;
                EXPECT_EQ(v.texCoord[1], c.flipV ? 1 - t : t) << c.name << " row " << i << " column " << j;
            }
}

TEST(Cube, EveryFaceCopiesThePlaneTexCoords) {
    const Mesh plane = MakePlane(3, 5);
    const Mesh cube = MakeCube(3, 5);
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < plane.vertexCount; ++k) {
            // A 3x5 plane has 4 * 6 = 24 vertices, so face f begins at 24 * f. Positions are
            // mirrored between plane and cube, but the texture coordinates must come through
            // unchanged.
            const Vertex& v = cube.vertices[f * plane.vertexCount + k];
            EXPECT_EQ(v.texCoord[0], plane.vertices[k].texCoord[0]) << "face " << f << " vertex " << k;
            EXPECT_EQ(v.texCoord[1], plane.vertices[k].texCoord[1]) << "face " << f << " vertex " << k;
        }
}

TEST(Cone, SideNormalLengthIsTakenInDoublePrecision) {
    // A single-precision length differs in the last bit on a few dozen vertices of every size.
    for (const auto& [stacks, slices] : std::vector<std::pair<int, int>>{{16, 32}, {7, 5}, {64, 64}}) {
        const Mesh cone = MakeCone(stacks, slices);
        for (int k = 0; k < (stacks + 1) * (slices + 1); ++k) {
            const Vertex& v = cone.vertices[k];
            // The sum and root are computed in double and rounded to float once, in the length. At
            // the apex x and z are 0, so the length is 0.5 and the normal (0, 1, 0); at the rim it
            // is the root of 1.25.
            const double x2 = 2.0 * v.position.x;
            const double z2 = 2.0 * v.position.z;
            const float length = static_cast<float>(std::sqrt(x2 * x2 + 0.25 + z2 * z2));
            const std::string what = std::to_string(stacks) + "x" + std::to_string(slices) + " vertex " +
                                     std::to_string(k);
            // Compared bit for bit, since a tolerance would hide the very difference this test
            // looks for.
            ASSERT_EQ(v.normal.x, 2 * v.position.x / length) << what;
            ASSERT_EQ(v.normal.y, 0.5f / length) << what;
            ASSERT_EQ(v.normal.z, 2 * v.position.z / length) << what;
        }
    }
}
